#pragma once
// A small XML writer for the document exports: elements, attributes and
// text, escaped, with no namespace handling of its own (prefixes are written
// as they stand and declared by the caller on the root). Fragments can be
// built apart and spliced in, which the formats that list their styles
// before the body need.

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform::officeexport {

class XmlBuilder {
public:
  // The XML declaration, for a part's first line.
  void Declaration();
  void Start(const char* tag);
  void Attr(const char* name, const QString& value);
  void Attr(const char* name, const char* value);
  void Attr(const char* name, long long value);
  void Attr(const char* name, int value) { Attr(name, static_cast<long long>(value)); }
  // Millimetres with at most three decimals and the unit ("12.5mm").
  void AttrMm(const char* name, double mm);
  void Text(const QString& text);
  // Ends the innermost open element ("<a/>" when it got no content).
  void End();
  // An element with no content: Start and End in one.
  void Empty(const char* tag) {
    Start(tag);
    End();
  }
  // Splices in XML built elsewhere as content of the open element.
  void Raw(const QByteArray& xml);

  // The XML; every element must be ended.
  const QByteArray& Bytes() const { return out_; }

private:
  void CloseStartTag();

  QByteArray out_;
  std::vector<const char*> open_;
  bool inStartTag_ = false;
};

// Text escaped for element content and attribute values.
QByteArray XmlEscape(const QString& text);

}  // namespace platform::officeexport
