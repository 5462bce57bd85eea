#pragma once
// An XML document held in memory: loaded from a file, changed through its
// elements and written back by one serializer, whose output is also what a
// caller digests when it needs the markup of one element.
//
// Loading refuses what is not well-formed XML 1.0 (with namespaces), a
// template in another encoding than UTF-8, and any entity reference but the
// five predefined ones and character references (a kept "&nbsp;" would be
// written back as "&amp;nbsp;"). Whitespace-only text is kept, so the file
// keeps its layout; positions among child nodes (ChildNodeCount,
// ChildNodeAt) skip it, as a parser that drops such text would count them.
// Comments and processing instructions count.
//
// The serializer writes attributes double-quoted in their order; text escapes
// & < >, attribute values & < " (and tab, CR, LF as character references so
// they read back); CDATA, comments and processing instructions as they were.
// An element without content is written "<x/>" inside an element
// AV_PROTOCOL, "<br />" for the void elements of HTML, and "<x></x>"
// elsewhere, since a browser takes "<script src=...></script>" written as
// "<script .../>" for an open element.
//
// Operations that cannot be done (a missing position, a child added under a
// comment) throw platform::Exception, as the class library's document does.
//
// The documents are the utility's pages, a few kilobytes: a file larger than
// kMaxXmlFileSize or nested deeper than kMaxXmlDepth is refused. No
// operation recurses along the nesting.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace platform {

constexpr std::int64_t kMaxXmlFileSize = 8 * 1024 * 1024;
constexpr int kMaxXmlDepth = 20000;

// A node of an XmlDocument; a handle, valid while its document lives and the
// node is in it. A default one is null.
class XmlNode {
public:
  XmlNode() = default;

  bool IsNull() const { return node_ == nullptr; }
  bool IsElement() const;
  // The element's name; empty for other nodes.
  QString Name() const;
  // The attribute's value; empty when it is missing.
  QString Attribute(const QString& name) const;
  // The text of the node and its descendants, in document order.
  QString Text() const;

  // Child nodes by position, whitespace-only text not counted. ChildNodeAt
  // throws when there is no node at that position.
  int ChildNodeCount() const;
  XmlNode ChildNodeAt(int index) const;
  // Child elements in order.
  QList<XmlNode> ChildElements() const;
  // The first child element of that name, or a null node.
  XmlNode FindChild(const QString& name) const;

  // The first child element of that name; a new empty one appended as the
  // last child when there is none. Throws when this is not an element.
  XmlNode Child(const QString& name);
  // A new element appended as the last child. Throws when this is not an
  // element.
  XmlNode AppendChild(const QString& name);
  // Replaces the whole content by the text (an empty text leaves the element
  // empty). Characters that XML cannot carry become '?'. Throws when this is
  // not an element.
  void SetText(const QString& text);
  // Removes every child node.
  void RemoveChildren();

  // The serializer's output for this node, UTF-8, without indentation or
  // line end.
  QByteArray Markup() const;

  bool operator==(const XmlNode& other) const { return node_ == other.node_; }

private:
  friend class XmlDocument;
  explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Replaces the content by the file's. Throws platform::Exception, naming
  // the file, when it cannot be read (also when it is no regular file) or is
  // refused (see above); the document is then empty.
  void LoadFromFile(const QString& path);
  // The same for bytes in memory; `name` is the source in the messages.
  void LoadFromBytes(const QByteArray& bytes, const QString& name);

  // The root element, or a null node for an empty document.
  XmlNode DocumentElement() const;

  // The whole document as the serializer writes it, UTF-8 without a
  // byte-order mark; top-level nodes each end with a line end.
  QByteArray Markup() const;

private:
  std::unique_ptr<pugi::xml_document> doc_;
};

// The text with every character that XML 1.0 cannot carry replaced by '?'.
QString XmlSafeText(const QString& text);

}  // namespace platform
