#include "platform/report/PreparedPages.h"

#include "platform/File.h"
#include "platform/SystemError.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

const QString kRoot = QStringLiteral("KelvorPreparedReport");
constexpr int kFormatVersion = 1;
// Sizes beyond these are not a report page: no paper is larger than 2 m a
// side, and a file must not make the exports allocate images of gigabytes.
constexpr double kMaxPageMm = 2000;
constexpr int kMaxPages = 20000;
constexpr int kMaxObjectsPerPage = 100000;
constexpr double kMaxFontPt = 1000;
constexpr double kMaxFrameMm = 100;
// What one element may carry: ours hold 21 attributes at most and stand
// three deep. The XML reader checks each attribute of an element against
// all before it, so a file of thousands on one element costs quadratic time.
constexpr int kMaxAttributes = 32;
constexpr int kMaxDepth = 16;
// Our memos hold a value, a caption or a few lines; a box's text is laid
// out whole when drawn, so one of megabytes would hold the preview for long.
constexpr qsizetype kMaxTextLength = 65536;

QString Number(double v) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return QString::fromLatin1(buf, int(result.ptr - buf));
}

// Texts keep every character: control characters, backslashes and lone
// surrogates (which XML cannot carry) are written as \uXXXX.
QString EscapeText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const bool pairStart = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (pairStart) {
      out += c;
      out += text[++i];
      continue;
    }
    const ushort u = c.unicode();
    if (u == '\\') {
      out += QStringLiteral("\\\\");
    } else if (u < 0x20 || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || u == 0x7F) {
      out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out;
}

bool UnescapeText(const QString& text, QString& out) {
  out.clear();
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == u'\\') {
      out += u'\\';
      ++i;
      continue;
    }
    if (i + 5 < text.size() && text[i + 1] == u'u') {
      bool ok = false;
      const uint code = text.mid(i + 2, 4).toUInt(&ok, 16);
      if (!ok) return false;
      out += QChar(char16_t(code));
      i += 5;
      continue;
    }
    return false;
  }
  return true;
}

QString AlignCode(TfrxHAlign a) {
  switch (a) {
    case TfrxHAlign::haLeft: return QStringLiteral("l");
    case TfrxHAlign::haRight: return QStringLiteral("r");
    case TfrxHAlign::haCenter: return QStringLiteral("c");
    case TfrxHAlign::haBlock: return QStringLiteral("j");
  }
  return QStringLiteral("l");
}

QString AlignCode(TfrxVAlign a) {
  switch (a) {
    case TfrxVAlign::vaTop: return QStringLiteral("t");
    case TfrxVAlign::vaCenter: return QStringLiteral("c");
    case TfrxVAlign::vaBottom: return QStringLiteral("b");
  }
  return QStringLiteral("t");
}

QString ColorText(const QColor& c) { return c.isValid() ? c.name(QColor::HexArgb) : QString(); }

// A look at the markup before it is parsed, in one pass over the bytes,
// taking them for UTF-8 (the reader then holds the file to that): no
// document type declaration (its entities and default attributes multiply
// what the reader makes of a few bytes) and no element of more attributes
// or deeper nesting than ours have. What is not well formed otherwise is
// left to the reader.
bool MarkupWithinBounds(QByteArrayView bytes, QString& error) {
  auto fail = [&](const char* why) {
    error = QString::fromLatin1(why);
    return false;
  };
  // Text in UTF-16 or UTF-32 starts with its byte-order mark or holds NULs.
  if (bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE") || bytes.contains('\0'))
    return fail("not UTF-8 text");
  const qsizetype n = bytes.size();
  auto skip_past = [&](qsizetype from, QByteArrayView end) {
    const qsizetype at = bytes.indexOf(end, from);
    return at < 0 ? n : at + end.size();
  };
  int depth = 0;
  for (qsizetype i = 0; (i = bytes.indexOf('<', i)) >= 0;) {
    const QByteArrayView head = bytes.sliced(i);
    if (head.startsWith("<?")) {
      i = skip_past(i + 2, "?>");
    } else if (head.startsWith("<!--")) {
      i = skip_past(i + 4, "-->");
    } else if (head.startsWith("<![CDATA[")) {
      i = skip_past(i + 9, "]]>");
    } else if (head.startsWith("<!")) {
      return fail("document type declaration");
    } else if (head.startsWith("</")) {
      depth = std::max(depth - 1, 0);
      i = skip_past(i + 2, ">");
    } else {
      // A start tag: an attribute to each '=' outside the quoted values.
      int attributes = 0;
      char quote = 0;
      for (++i; i < n && (quote != 0 || bytes[i] != '>'); ++i) {
        const char c = bytes[i];
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '=' && ++attributes > kMaxAttributes) {
          return fail("too many attributes on an element");
        }
      }
      if (bytes[i - 1] != '/' && ++depth > kMaxDepth) return fail("elements nested too deep");
    }
  }
  return true;
}

class Reader {
public:
  explicit Reader(const QByteArray& bytes) : xml_(bytes) {}

  bool Read(TfrxPreparedPages& pages, QString& error) {
    // Our files use no namespaces: a prefix is only part of a name, looked up nowhere.
    xml_.setNamespaceProcessing(false);
    // The markup was looked at as UTF-8: a file declaring another encoding is
    // refused before any element is read.
    if (xml_.readNext() != QXmlStreamReader::StartDocument ||
        !(xml_.documentEncoding().isEmpty() || xml_.documentEncoding().compare(u"UTF-8", Qt::CaseInsensitive) == 0)) {
      error = QStringLiteral("not UTF-8 text");
      return false;
    }
    if (!xml_.readNextStartElement() || xml_.name() != kRoot) {
      error = QStringLiteral("not a prepared report of this program");
      return false;
    }
    const QXmlStreamAttributes root = xml_.attributes();
    bool ok = false;
    const int version = root.value(QLatin1String("version")).toInt(&ok);
    if (!ok || version < 1 || version > kFormatVersion) {
      error = QStringLiteral("unsupported format version");
      return false;
    }
    QString name;
    if (!UnescapeText(root.value(QLatin1String("name")).toString(), name)) return Fail(error, "bad name");
    pages.Name = name;
    while (xml_.readNextStartElement()) {
      if (xml_.name() != u"page") {
        xml_.skipCurrentElement();
        continue;
      }
      if (pages.Count() == kMaxPages) return Fail(error, "too many pages");
      TfrxPreparedPage page;
      if (!ReadPage(page)) return Fail(error, "bad page");
      pages.Pages().push_back(std::move(page));
    }
    if (xml_.hasError()) {
      error = xml_.errorString();
      return false;
    }
    return true;
  }

private:
  static bool Fail(QString& error, const char* what) {
    if (error.isEmpty()) error = QString::fromLatin1(what);
    return false;
  }

  bool Num(const QXmlStreamAttributes& a, const char* key, double lo, double hi, double& out) {
    bool ok = false;
    out = a.value(QLatin1String(key)).toDouble(&ok);
    return ok && std::isfinite(out) && out >= lo && out <= hi;
  }

  // Only what ColorText writes ("#aarrggbb", or nothing for none): any other
  // form QColor takes would be saved back differently.
  bool Color(const QXmlStreamAttributes& a, const char* key, QColor& out) {
    const QStringView text = a.value(QLatin1String(key));
    if (text.isEmpty()) {
      out = QColor();
      return true;
    }
    if (text.size() != 9 || text[0] != u'#') return false;
    for (const QChar c : text.mid(1))
      if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    out = QColor::fromString(text);
    return out.isValid() && ColorText(out) == text;
  }

  bool ReadPage(TfrxPreparedPage& page) {
    const QXmlStreamAttributes a = xml_.attributes();
    if (!Num(a, "width", 1, kMaxPageMm, page.Width)) return false;
    if (!Num(a, "height", 1, kMaxPageMm, page.Height)) return false;
    page.Landscape = a.value(QLatin1String("landscape")) == u"1";
    while (xml_.readNextStartElement()) {
      if (xml_.name() != u"memo") {
        xml_.skipCurrentElement();
        continue;
      }
      if (page.Objects.size() == std::size_t(kMaxObjectsPerPage)) return false;
      TfrxPreparedObject o;
      if (!ReadMemo(o)) return false;
      page.Objects.push_back(std::move(o));
    }
    return !xml_.hasError();
  }

  bool ReadMemo(TfrxPreparedObject& o) {
    const QXmlStreamAttributes a = xml_.attributes();
    double x, y, w, h, gx, gy, fw, size;
    if (!Num(a, "x", -kMaxPageMm, kMaxPageMm, x) || !Num(a, "y", -kMaxPageMm, kMaxPageMm, y) ||
        !Num(a, "w", 0, kMaxPageMm, w) || !Num(a, "h", 0, kMaxPageMm, h) ||
        !Num(a, "gx", 0, kMaxPageMm, gx) || !Num(a, "gy", 0, kMaxPageMm, gy) ||
        !Num(a, "fw", 0, kMaxFrameMm, fw) || !Num(a, "size", 0.1, kMaxFontPt, size))
      return false;
    bool ok = false;
    const uint frame = a.value(QLatin1String("frame")).toUInt(&ok);
    if (!ok || frame > ftAll) return false;
    if (!Color(a, "color", o.Font.Color) || !Color(a, "fc", o.Frame.Color) || !Color(a, "fill", o.Fill))
      return false;
    if (!UnescapeText(a.value(QLatin1String("name")).toString(), o.Name)) return false;
    if (!UnescapeText(a.value(QLatin1String("font")).toString(), o.Font.Name)) return false;
    o.Rect = QRectF(x, y, w, h);
    o.GapX = gx;
    o.GapY = gy;
    o.Frame.Typ = frame;
    o.Frame.Width = fw;
    o.Font.Size = size;
    const QStringView style = a.value(QLatin1String("style"));
    o.Font.Bold = style.contains(u'b');
    o.Font.Italic = style.contains(u'i');
    o.Font.Underline = style.contains(u'u');
    const QStringView ha = a.value(QLatin1String("ha")), va = a.value(QLatin1String("va"));
    o.HAlign = ha == u"r" ? TfrxHAlign::haRight
               : ha == u"c" ? TfrxHAlign::haCenter
               : ha == u"j" ? TfrxHAlign::haBlock
                            : TfrxHAlign::haLeft;
    o.VAlign = va == u"c" ? TfrxVAlign::vaCenter : va == u"b" ? TfrxVAlign::vaBottom : TfrxVAlign::vaTop;
    o.WordWrap = a.value(QLatin1String("wrap")) == u"1";
    o.AllowHTMLTags = a.value(QLatin1String("html")) == u"1";
    const QString text = xml_.readElementText();
    if (xml_.hasError() || text.size() > kMaxTextLength * 6) return false;  // \uXXXX spells one in six
    return UnescapeText(text, o.Text) && o.Text.size() <= kMaxTextLength;
  }

  QXmlStreamReader xml_;
};

}  // namespace

QByteArray TfrxPreparedPages::SaveToBytes() const {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  xml.writeStartElement(kRoot);
  xml.writeAttribute(QStringLiteral("version"), QString::number(kFormatVersion));
  xml.writeAttribute(QStringLiteral("name"), EscapeText(Name));
  for (const TfrxPreparedPage& page : pages_) {
    xml.writeStartElement(QStringLiteral("page"));
    xml.writeAttribute(QStringLiteral("width"), Number(page.Width));
    xml.writeAttribute(QStringLiteral("height"), Number(page.Height));
    xml.writeAttribute(QStringLiteral("landscape"), page.Landscape ? QStringLiteral("1") : QStringLiteral("0"));
    for (const TfrxPreparedObject& o : page.Objects) {
      xml.writeStartElement(QStringLiteral("memo"));
      xml.writeAttribute(QStringLiteral("name"), EscapeText(o.Name));
      xml.writeAttribute(QStringLiteral("x"), Number(o.Rect.x()));
      xml.writeAttribute(QStringLiteral("y"), Number(o.Rect.y()));
      xml.writeAttribute(QStringLiteral("w"), Number(o.Rect.width()));
      xml.writeAttribute(QStringLiteral("h"), Number(o.Rect.height()));
      xml.writeAttribute(QStringLiteral("font"), EscapeText(o.Font.Name));
      xml.writeAttribute(QStringLiteral("size"), Number(o.Font.Size));
      QString style;
      if (o.Font.Bold) style += u'b';
      if (o.Font.Italic) style += u'i';
      if (o.Font.Underline) style += u'u';
      xml.writeAttribute(QStringLiteral("style"), style);
      xml.writeAttribute(QStringLiteral("color"), ColorText(o.Font.Color));
      xml.writeAttribute(QStringLiteral("ha"), AlignCode(o.HAlign));
      xml.writeAttribute(QStringLiteral("va"), AlignCode(o.VAlign));
      xml.writeAttribute(QStringLiteral("wrap"), o.WordWrap ? QStringLiteral("1") : QStringLiteral("0"));
      xml.writeAttribute(QStringLiteral("html"), o.AllowHTMLTags ? QStringLiteral("1") : QStringLiteral("0"));
      xml.writeAttribute(QStringLiteral("gx"), Number(o.GapX));
      xml.writeAttribute(QStringLiteral("gy"), Number(o.GapY));
      xml.writeAttribute(QStringLiteral("frame"), QString::number(o.Frame.Typ & ftAll));
      xml.writeAttribute(QStringLiteral("fw"), Number(o.Frame.Width));
      xml.writeAttribute(QStringLiteral("fc"), ColorText(o.Frame.Color));
      xml.writeAttribute(QStringLiteral("fill"), ColorText(o.Fill));
      xml.writeCharacters(EscapeText(o.Text));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

bool TfrxPreparedPages::SaveToFile(const QString& fileName) const {
  return WriteWholeFile(fileName, SaveToBytes());
}

bool TfrxPreparedPages::LoadFromBytes(const QByteArray& bytes, QString* error) {
  TfrxPreparedPages loaded;
  QString why;
  if (!MarkupWithinBounds(bytes, why) || !Reader(bytes).Read(loaded, why)) {
    if (error) *error = why;
    return false;
  }
  *this = std::move(loaded);
  return true;
}

bool TfrxPreparedPages::LoadFromFile(const QString& fileName, QString* error, std::int64_t maxSize) {
  QByteArray bytes;
  if (!ReadWholeFile(fileName, maxSize, &bytes)) {
    if (error) *error = SystemErrorText(GetLastError());
    return false;
  }
  return LoadFromBytes(bytes, error);
}

}  // namespace platform
