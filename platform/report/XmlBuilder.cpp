/*
 * Writes XML into one byte buffer as calls arrive. Start leaves its tag open so that Attr calls
 * can extend it; the next Start, Text, Raw or End closes the tag, and End writes "/>" when nothing
 * came between. The stack of open tag names supplies each end tag.
 */
#include "platform/report/XmlBuilder.h"

#include <cassert>
#include <cmath>

namespace platform::officeexport {

// Works on the UTF-8 bytes; multibyte sequences contain no ASCII bytes, so they pass through
// unchanged.
QByteArray XmlEscape(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QByteArray out;
  out.reserve(utf8.size() + 8);
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // Kept as characters in attribute values, where a raw line break or
      // tab would be read as a blank.
      case '\n': out += "&#10;"; break;
      case '\t': out += "&#9;"; break;
      default: out += c;
    }
  }
  return out;
}

void XmlBuilder::Declaration() {
  out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
}

void XmlBuilder::CloseStartTag() {
  if (inStartTag_) {
    out_ += '>';
    inStartTag_ = false;
  }
}

void XmlBuilder::Start(const char* tag) {
  CloseStartTag();
  out_ += '<';
  out_ += tag;
  // Only the pointer is kept, so the tag string must outlive the element.
  open_.push_back(tag);
  inStartTag_ = true;
}

void XmlBuilder::Attr(const char* name, const QString& value) {
  assert(inStartTag_);
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  out_ += XmlEscape(value);
  out_ += '"';
}

void XmlBuilder::Attr(const char* name, const char* value) { Attr(name, QString::fromUtf8(value)); }

void XmlBuilder::Attr(const char* name, long long value) {
  assert(inStartTag_);
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  out_ += QByteArray::number(value);
  out_ += '"';
}

void XmlBuilder::AttrMm(const char* name, double mm) {
  // File syntax, not a text for the user: always '.', never the settings'.
  const double rounded = std::round(mm * 1000.0) / 1000.0;
  Attr(name, QString::number(rounded == 0 ? 0.0 : rounded, 'f', 3) + QStringLiteral("mm"));
}

void XmlBuilder::Text(const QString& text) {
  CloseStartTag();
  out_ += XmlEscape(text);
}

void XmlBuilder::End() {
  assert(!open_.empty());
  if (inStartTag_) {
    out_ += "/>";
    inStartTag_ = false;
  } else {
    out_ += "</";
    out_ += open_.back();
    out_ += '>';
  }
  open_.pop_back();
}

void XmlBuilder::Raw(const QByteArray& xml) {
  CloseStartTag();
  out_ += xml;
}

}  // namespace platform::officeexport
