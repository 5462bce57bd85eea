/*
 * Loads, edits and writes XML documents, with pugixml holding the tree. A load first passes the
 * bytes through QXmlStreamReader to check well-formedness, encoding and nesting depth. pugixml
 * then parses them with escape decoding off, and DecodeTree replaces references itself, refusing
 * unknown entities. XmlNode wraps a raw pugixml node: readers skip whitespace-only text and return
 * empties on a null node, while writers require an element. Serialize walks without recursion. It
 * writes childless elements HTML-style, except those under an AV_PROTOCOL element. Every failure
 * throws Exception, and a failed load leaves the document empty.
 */
#include "platform/XmlDocument.h"

#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/SystemError.h"

#include <QXmlStreamReader>

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

namespace platform {

namespace {

// pugixml keeps whitespace-only text; references are decoded here, so that an
// entity pugixml does not know is refused instead of kept as text.
constexpr unsigned kParseOptions = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_escapes;

// HTML elements that never have content: written "<br />".
constexpr const char* kHtmlVoidElements[] = {"area", "base",  "br",    "col",   "embed",
                                             "hr",   "img",   "input", "link",  "meta",
                                             "param", "source", "track", "wbr"};

// Below an element of this name, childless elements are written "<x/>" and never HTML-style.
constexpr char kProtocolElement[] = "AV_PROTOCOL";

pugi::xml_node Node(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

QString FromUtf8(const char* text) { return QString::fromUtf8(text); }

std::string ToUtf8(const QString& text) { return text.toStdString(); }

bool IsXmlWhitespace(const char* text) {
  for (; *text; ++text)
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
  return true;
}

// Text that a parser dropping whitespace-only text would not have.
bool IsSkippedText(const pugi::xml_node& node) {
  // ChildNodeCount and ChildNodeAt skip these nodes, so their indexes match the count of a parser
  // that drops whitespace-only text.
  return node.type() == pugi::node_pcdata && IsXmlWhitespace(node.value());
}

bool IsXmlChar(char32_t c) {
  // The Char production of XML 1.0: it excludes control characters other than tab, LF and CR, as
  // well as surrogates and U+FFFE/U+FFFF.
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendUtf8(std::string& out, char32_t c) {
  // Encodes one code point. For example, U+00E9 becomes 0xC3 0xA9 (0xC0|3, 0x80|0x29). Callers
  // pass only values that pass IsXmlChar, so no surrogate is encoded.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character of a reference's name ("#65", "#x41", "lt"), or 0.
char32_t ReferencedChar(const std::string& name) {
  static const struct {
    const char* name;
    char32_t c;
  } kPredefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& entity : kPredefined)
    if (name == entity.name) return entity.c;
  // Apart from the five predefined names, only numeric references are accepted.
  if (name.size() < 2 || name[0] != '#') return 0;
  // Only a lowercase 'x' marks hex. "#X41" is read as decimal and fails on 'X'.
  const bool hex = name[1] == 'x';
  const std::string digits = name.substr(hex ? 2 : 1);
  // With at most 8 digits, the value cannot overflow char32_t before the range check. For example,
  // "#x41" gives 4*16+1 = 65, which is 'A'.
  if (digits.empty() || digits.size() > 8) return 0;
  char32_t value = 0;
  for (char d : digits) {
    int v;
    if (d >= '0' && d <= '9') v = d - '0';
    else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
    else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
    else return 0;
    value = value * (hex ? 16 : 10) + static_cast<char32_t>(v);
  }
  // Zero and non-XML code points also return 0, which callers treat as a refusal, so "&#0;" is
  // rejected.
  return IsXmlChar(value) ? value : 0;
}

// Replaces the references of a raw text or attribute value; throws on a
// reference to any other entity.
void DecodeReferences(std::string& value, const QString& source) {
  if (value.find('&') == std::string::npos) return;
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '&') {
      out += value[i];
      continue;
    }
    const std::size_t end = value.find(';', i);
    // A reference runs to the next ';' anywhere after it. With no ';', the name is the rest of the
    // value and the reference is refused.
    const std::string name = end == std::string::npos ? value.substr(i + 1) : value.substr(i + 1, end - i - 1);
    const char32_t c = end == std::string::npos ? 0 : ReferencedChar(name);
    if (c == 0)
      throw Exception(QStringLiteral("Файл %1: ссылка на неопределённую сущность &%2;")
                          .arg(source, QString::fromStdString(name)));
    AppendUtf8(out, c);
    // The loop's ++i then steps past the ';'.
    i = end;
  }
  value = std::move(out);
}

// The node after `node` in document order below `root` (its children first
// when `enter`); null at the end. The tree is walked without recursion, so
// that no nesting can exhaust the stack.
pugi::xml_node NextBelow(pugi::xml_node node, const pugi::xml_node& root, bool enter) {
  // Example: in <a><b/><c/></a> with root a, the step from b goes to c. The step from c climbs to
  // a, which is the root, and returns null.
  if (enter && node.first_child()) return node.first_child();
  while (node != root && !node.next_sibling()) node = node.parent();
  return node == root ? pugi::xml_node() : node.next_sibling();
}

void DecodeTree(const pugi::xml_node& root, const QString& source) {
  for (pugi::xml_node node = root.first_child(); node;) {
    // Only text and attribute values are decoded. CDATA, comments and other nodes keep their raw
    // characters.
    const bool element = node.type() == pugi::node_element;
    if (node.type() == pugi::node_pcdata) {
      std::string value = node.value();
      DecodeReferences(value, source);
      node.set_value(value.c_str());
    } else if (element) {
      for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string value = a.value();
        DecodeReferences(value, source);
        a.set_value(value.c_str());
      }
    }
    // Only elements are entered, since text nodes have no children.
    node = NextBelow(node, root, element);
  }
}

// Well-formedness (XML 1.0 with namespaces) and the encoding, by a strict
// reader; pugixml accepts much that is not XML.
void CheckWellFormed(const QByteArray& bytes, const QString& source) {
  QXmlStreamReader reader(bytes);
  int depth = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        // The depth is capped here, before pugixml ever builds the tree.
        if (++depth > kMaxXmlDepth)
          throw Exception(QStringLiteral("Файл %1: элементы вложены глубже %2 уровней").arg(source).arg(kMaxXmlDepth));
        break;
      case QXmlStreamReader::EndElement: --depth; break;
      case QXmlStreamReader::StartDocument: {
        const QString encoding = reader.documentEncoding().toString();
        // An absent declaration is accepted. Any declared encoding other than UTF-8, in any letter
        // case, is refused.
        if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
          throw Exception(QStringLiteral("Файл %1 записан в кодировке %2; поддерживается только UTF-8")
                              .arg(source, encoding));
        break;
      }
      case QXmlStreamReader::EntityReference:
        // The reader reports this entity rather than expanding it. It is refused with the same
        // message DecodeReferences gives.
        throw Exception(QStringLiteral("Файл %1: ссылка на неопределённую сущность &%2;")
                            .arg(source, reader.name().toString()));
      default: break;
    }
  }
  // An error stops the loop through atEnd. It is reported here with its line and column.
  if (reader.hasError())
    throw Exception(QStringLiteral("Файл %1 не является правильным XML-документом (строка %2, позиция %3): %4")
                        .arg(source)
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber())
                        .arg(reader.errorString()));
}

void AppendEscaped(std::string& out, const char* text, bool attribute) {
  for (; *text; ++text) {
    const char* reference = nullptr;
    // In text, & < > are escaped. In attributes, & < " and tab, LF and CR are escaped. An
    // apostrophe never needs one, because values are always written in double quotes.
    switch (*text) {
      case '&': reference = "&amp;"; break;
      case '<': reference = "&lt;"; break;
      case '>': reference = attribute ? nullptr : "&gt;"; break;
      case '"': reference = attribute ? "&quot;" : nullptr; break;
      // Tabs and line ends in a value would read back as blanks.
      case '\t': reference = attribute ? "&#09;" : nullptr; break;
      case '\n': reference = attribute ? "&#10;" : nullptr; break;
      case '\r': reference = attribute ? "&#13;" : nullptr; break;
      default: break;
    }
    if (reference) out += reference;
    else out += *text;
  }
}

void AppendAttributes(std::string& out, const pugi::xml_node& node) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
    out += ' ';
    out += a.name();
    out += "=\"";
    AppendEscaped(out, a.value(), true);
    out += '"';
  }
}

bool IsHtmlVoid(const char* name) {
  // The match ignores case, so "BR" is void too.
  for (const char* v : kHtmlVoidElements)
    if (strcasecmp(name, v) == 0) return true;
  return false;
}

bool IsProtocolElement(const pugi::xml_node& node) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), kProtocolElement) == 0;
}

// Writes the node up to its children; true when it has children, whose end
// tag CloseElement writes after them.
bool OpenNode(std::string& out, const pugi::xml_node& node, bool protocol) {
  switch (node.type()) {
    case pugi::node_element:
      out += '<';
      out += node.name();
      AppendAttributes(out, node);
      // Any child, even whitespace-only text, makes the element open here and be closed later by
      // CloseElement.
      if (node.first_child()) {
        out += '>';
        return true;
      }
      // The three empty forms are <x/> under AV_PROTOCOL, <br /> for void names, and <p></p> for
      // every other element.
      if (protocol) out += "/>";
      else if (IsHtmlVoid(node.name())) out += " />";
      else out += std::string("></") + node.name() + '>';
      return false;
    case pugi::node_pcdata: AppendEscaped(out, node.value(), false); return false;
    // CDATA, comments, processing instructions and doctypes are written with their values
    // unescaped.
    case pugi::node_cdata:
      out += "<![CDATA[";
      out += node.value();
      out += "]]>";
      return false;
    case pugi::node_comment:
      out += "<!--";
      out += node.value();
      out += "-->";
      return false;
    case pugi::node_pi:
      out += "<?";
      out += node.name();
      if (*node.value()) {
        out += ' ';
        out += node.value();
      }
      out += "?>";
      return false;
    case pugi::node_declaration:
      out += "<?";
      out += node.name();
      // The declaration's attributes give e.g. <?xml version="1.0"?>.
      AppendAttributes(out, node);
      out += "?>";
      return false;
    case pugi::node_doctype:
      out += "<!DOCTYPE ";
      out += node.value();
      out += '>';
      return false;
    default: return false;
  }
}

void CloseElement(std::string& out, const pugi::xml_node& node) {
  out += "</";
  out += node.name();
  out += '>';
}

// `top` and everything below it, without recursion.
void Serialize(std::string& out, const pugi::xml_node& top, bool in_protocol) {
  // Holds the first AV_PROTOCOL met on the way down. It is cleared when the walk leaves that
  // element, so only its own subtree uses the short empty form.
  pugi::xml_node protocol;  // the AV_PROTOCOL element being written, if any
  pugi::xml_node node = top;
  for (;;) {
    if (!protocol && IsProtocolElement(node)) protocol = node;
    // in_protocol covers a top whose ancestor is AV_PROTOCOL, as XmlNode::Markup finds.
    if (OpenNode(out, node, in_protocol || protocol)) {
      node = node.first_child();
      continue;
    }
    // Climbs after a finished node: it moves to the next sibling, or else to the parent, writing
    // the parent's end tag. Reaching top again returns, so nothing outside top is written.
    for (;;) {
      if (node == protocol) protocol = pugi::xml_node();
      if (node == top) return;
      if (node.next_sibling()) {
        node = node.next_sibling();
        break;
      }
      node = node.parent();
      CloseElement(out, node);
    }
  }
}

QString NodeKindName(const pugi::xml_node& node) {
  switch (node.type()) {
    case pugi::node_pcdata: return QStringLiteral("текст");
    case pugi::node_cdata: return QStringLiteral("CDATA");
    case pugi::node_comment: return QStringLiteral("комментарий");
    case pugi::node_pi: return QStringLiteral("инструкция обработки");
    default: return QStringLiteral("узел");
  }
}

pugi::xml_node RequireElement(pugi::xml_node_struct* n, const QString& child_name) {
  // child_name is used only in the error message.
  const pugi::xml_node node = Node(n);
  if (node.type() != pugi::node_element)
    throw Exception(QStringLiteral("Нельзя добавить элемент %1: узел \"%2\" не является элементом")
                        .arg(child_name, NodeKindName(node)));
  return node;
}

// The first child element of that name (a processing instruction has a name too).
pugi::xml_node ChildElement(const pugi::xml_node& node, const std::string& name) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && name == child.name()) return child;
  return pugi::xml_node();
}

}  // namespace

// ---------------------------------------------------------------- XmlNode

bool XmlNode::IsElement() const { return node_ && Node(node_).type() == pugi::node_element; }

// Name, Attribute and FindChild return empties for a null node and for any non-element node.
QString XmlNode::Name() const { return IsElement() ? FromUtf8(Node(node_).name()) : QString(); }

QString XmlNode::Attribute(const QString& name) const {
  if (!IsElement()) return QString();
  return FromUtf8(Node(node_).attribute(ToUtf8(name).c_str()).value());
}

QString XmlNode::Text() const {
  // Non-text nodes concatenate all text and CDATA below them in document order, whitespace-only
  // text included. For example, <a>x<b>y</b></a> gives "xy".
  if (!node_) return QString();
  const pugi::xml_node node = Node(node_);
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return FromUtf8(node.value());
  std::string text;
  for (pugi::xml_node n = node.first_child(); n; n = NextBelow(n, node, true))
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
  return FromUtf8(text.c_str());
}

int XmlNode::ChildNodeCount() const {
  if (!node_) return 0;
  int count = 0;
  for (pugi::xml_node child = Node(node_).first_child(); child; child = child.next_sibling())
    if (!IsSkippedText(child)) ++count;
  return count;
}

XmlNode XmlNode::ChildNodeAt(int index) const {
  if (node_ && index >= 0) {
    int i = 0;
    for (pugi::xml_node child = Node(node_).first_child(); child; child = child.next_sibling()) {
      // Indexes count the same children as ChildNodeCount. A negative or too large index, or a
      // null node, throws.
      if (IsSkippedText(child)) continue;
      if (i++ == index) return XmlNode(child.internal_object());
    }
  }
  throw Exception(QStringLiteral("Элемент %1 не содержит узла с номером %2").arg(Name()).arg(index));
}

QList<XmlNode> XmlNode::ChildElements() const {
  QList<XmlNode> elements;
  if (!node_) return elements;
  for (pugi::xml_node child = Node(node_).first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) elements.append(XmlNode(child.internal_object()));
  return elements;
}

XmlNode XmlNode::FindChild(const QString& name) const {
  if (!IsElement()) return XmlNode();
  // FindChild never creates. Child below reuses the first element of that name or appends one.
  return XmlNode(ChildElement(Node(node_), ToUtf8(name)).internal_object());
}

XmlNode XmlNode::Child(const QString& name) {
  pugi::xml_node node = RequireElement(node_, name);
  pugi::xml_node found = ChildElement(node, ToUtf8(name));
  if (!found) found = node.append_child(ToUtf8(name).c_str());
  return XmlNode(found.internal_object());
}

XmlNode XmlNode::AppendChild(const QString& name) {
  pugi::xml_node node = RequireElement(node_, name);
  return XmlNode(node.append_child(ToUtf8(name).c_str()).internal_object());
}

void XmlNode::SetText(const QString& text) {
  // "#text" serves only to name the child in the error for a non-element.
  pugi::xml_node node = RequireElement(node_, QStringLiteral("#text"));
  RemoveChildren();
  // The text is filtered by XmlSafeText. Empty text leaves no children, so the element is written
  // in its empty form.
  if (!text.isEmpty()) node.append_child(pugi::node_pcdata).set_value(ToUtf8(XmlSafeText(text)).c_str());
}

void XmlNode::RemoveChildren() {
  if (node_) Node(node_).remove_children();
}

QByteArray XmlNode::Markup() const {
  if (!node_) return QByteArray();
  const pugi::xml_node node = Node(node_);
  bool in_protocol = false;
  // The ancestors are checked so that a subtree taken from inside AV_PROTOCOL is written the same
  // as in the whole document.
  for (pugi::xml_node p = node.parent(); p && !in_protocol; p = p.parent())
    in_protocol = p.type() == pugi::node_element && std::strcmp(p.name(), kProtocolElement) == 0;
  std::string out;
  Serialize(out, node, in_protocol);
  return QByteArray::fromStdString(out);
}

// ---------------------------------------------------------------- XmlDocument

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}

XmlDocument::~XmlDocument() = default;

void XmlDocument::LoadFromFile(const QString& path) {
  // The tree is cleared first, so any failure below leaves an empty document.
  doc_->reset();
  QByteArray bytes;
  if (!ReadWholeFile(path, kMaxXmlFileSize, &bytes)) {
    const int code = GetLastError();
    // The code treats EFBIG as a file over kMaxXmlFileSize, reported in MB, and EINVAL as a path
    // that is not a regular file.
    if (code == EFBIG)
      throw Exception(QStringLiteral("Файл %1 больше %2 МБ").arg(path).arg(kMaxXmlFileSize / (1024 * 1024)));
    throw Exception(QStringLiteral("Не удалось прочитать файл %1: %2")
                        .arg(path, code == EINVAL ? QStringLiteral("это не обычный файл") : SystemErrorText(code)));
  }
  LoadFromBytes(bytes, path);
}

void XmlDocument::LoadFromBytes(const QByteArray& bytes, const QString& name) {
  doc_->reset();
  QByteArray data = bytes;
  // A UTF-8 byte-order mark is dropped. UTF-16 and UTF-32 marks are refused outright.
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  if (data.startsWith("\xFE\xFF") || data.startsWith("\xFF\xFE") || data.startsWith(QByteArray("\0\0\xFE\xFF", 4)))
    throw Exception(QStringLiteral("Файл %1 записан не в кодировке UTF-8").arg(name));
  // The strict check runs first, so pugixml parses only bytes that already passed it.
  CheckWellFormed(data, name);
  // Escape decoding is off in kParseOptions, so references stay raw until DecodeTree.
  const pugi::xml_parse_result result =
      doc_->load_buffer(data.constData(), static_cast<std::size_t>(data.size()), kParseOptions, pugi::encoding_utf8);
  if (!result) {
    doc_->reset();
    throw Exception(QStringLiteral("Файл %1 не является правильным XML-документом (байт %2): %3")
                        .arg(name)
                        .arg(result.offset)
                        .arg(QString::fromUtf8(result.description())));
  }
  try {
    DecodeTree(*doc_, name);
  } catch (...) {
    doc_->reset();
    throw;
  }
}

// The first element child of the document; a null XmlNode when there is none.
XmlNode XmlDocument::DocumentElement() const { return XmlNode(doc_->document_element().internal_object()); }

QByteArray XmlDocument::Markup() const {
  std::string out;
  // Each top-level node (declaration, comments, root element) is written on its own line.
  for (pugi::xml_node child = doc_->first_child(); child; child = child.next_sibling()) {
    Serialize(out, child, false);
    out += '\n';
  }
  return QByteArray::fromStdString(out);
}

// ---------------------------------------------------------------- texts

QString XmlSafeText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Surrogate pairs are copied whole, and every other character goes through IsXmlChar. A lone
    // surrogate or a non-XML character becomes '?', e.g. "a\x01b" gives "a?b".
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += c;
      out += text[++i];
    } else if (!c.isSurrogate() && IsXmlChar(c.unicode())) {
      out += c;
    } else {
      out += QLatin1Char('?');
    }
  }
  return out;
}

}  // namespace platform
