/*
 * Tests the platform XML document: loading from bytes or files, refusing input that is not
 * well-formed UTF-8 XML, writing it back, and editing through XmlNode handles. Saved loads bytes
 * and returns Markup, so the round-trip cases compare input with output directly. A failed load
 * throws platform::Exception with the file name in its message and leaves the document with no
 * root element. Further tests cover the depth and size limits, child positions that skip
 * whitespace-only text, lookup and append by name, the markup of a single element, and
 * XmlSafeText.
 */
#include "platform/XmlDocument.h"

#include "platform/Exception.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::XmlDocument;
using platform::XmlNode;

namespace {

// The name only appears in error messages, and every input given here is expected to load.
QByteArray Saved(const QByteArray& input) {
  XmlDocument document;
  document.LoadFromBytes(input, QStringLiteral("t.xml"));
  return document.Markup();
}

// Output is not an echo of the input. Empty elements inside AV_PROTOCOL are self-closed, BR is
// written as <BR />, and the other empty elements get an end tag. Attributes take double quotes;
// in them a tab becomes &#09; and > goes unescaped. CRLF in text becomes a single newline,
// character references become UTF-8, a leading byte-order mark is dropped, and every expected
// output ends in a newline.
TEST(XmlDocument, WritesBackWhatItLoadedByItsRules) {
  const struct {
    const char* what;
    QByteArray input, output;
  } cases[] = {
      {"empty elements by where they stand",
       "<html><head><script id=\"AVProtocol\"><AV_PROTOCOL><A/><B x='1'></B></AV_PROTOCOL></script>"
       "<script src=\"a.js\"/><BR/><p/></head></html>",
       "<html><head><script id=\"AVProtocol\"><AV_PROTOCOL><A/><B x=\"1\"/></AV_PROTOCOL></script>"
       "<script src=\"a.js\"></script><BR /><p></p></head></html>\n"},
      {"escapes of texts and attributes",
       "<a t=\"&lt;&amp;&quot;&gt;'&#10;&#9;&#13;\">&lt;&amp;&gt;\"'</a>",
       "<a t=\"&lt;&amp;&quot;>'&#10;&#09;&#13;\">&lt;&amp;&gt;\"'</a>\n"},
      {"whitespace text kept", "<a>\n  <b/>\t<c> </c>\r\n</a>", "<a>\n  <b></b>\t<c> </c>\n</a>\n"},
      {"comments, instructions and CDATA as they were", "<a><!-- c&amp; --><?pi x?><![CDATA[<&>]]></a>",
       "<a><!-- c&amp; --><?pi x?><![CDATA[<&>]]></a>\n"},
      {"declaration and document type", "<?xml version='1.0' encoding='utf-8'?>\n<!DOCTYPE html>\n<html/>",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n<html></html>\n"},
      {"character references become characters", "<a>&#x410;&#65;&#1105;</a>", "<a>\xD0\x90" "A\xD1\x91</a>\n"},
      {"a byte-order mark is not part of the document", "\xEF\xBB\xBF<a/>", "<a></a>\n"},
      {"attribute order kept", "<a z='1' a='2' m='3'/>", "<a z=\"1\" a=\"2\" m=\"3\"></a>\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Saved(c.input), c.output) << c.what;
}

TEST(XmlDocument, RefusesWhatIsNotWellFormedUtf8Xml) {
  const struct {
    const char* what;
    QByteArray input;
  } cases[] = {
      {"tags do not match", "<a><b></a>"},
      {"two root elements", "<a/><b/>"},
      {"text outside the root", "<a/>text"},
      {"an attribute twice", "<a x='1' x='2'/>"},
      {"an HTML entity", "<a>&nbsp;</a>"},
      {"an HTML entity in an attribute of a page with a DTD",
       "<!DOCTYPE html SYSTEM \"x.dtd\"><html a='&nbsp;'/>"},
      {"an HTML entity in the text of a page with a DTD", "<!DOCTYPE html SYSTEM \"x.dtd\"><html>&nbsp;</html>"},
      {"an entity of the document's own DTD", "<!DOCTYPE x [<!ENTITY e 'v'>]><x>&e;</x>"},
      {"a bare ampersand", "<a>AT&T</a>"},
      {"a control character", "<a>\x01</a>"},
      {"another encoding", "<?xml version='1.0' encoding='windows-1251'?><a>\xC0</a>"},
      {"bytes that are no UTF-8", "<a>\xC0\xFF</a>"},
      {"UTF-16", QByteArray("\xFF\xFE<\0a\0/\0>\0", 10)},
      {"nothing", ""},
      {"an undeclared prefix", "<a><x:b/></a>"},
  };
  // A fresh document per case; ADD_FAILURE marks any input that was accepted. Even with a DTD
  // named, HTML entities are refused, as are entities the document defines itself.
  for (const auto& c : cases) {
    XmlDocument document;
    try {
      document.LoadFromBytes(c.input, QStringLiteral("tmpl.html"));
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const platform::Exception& e) {
      // The message must name the file that was passed to the load.
      EXPECT_TRUE(e.Message().contains(QStringLiteral("tmpl.html"))) << c.what << ": " << e.what();
    }
    // A failed load must leave no root element behind.
    EXPECT_TRUE(document.DocumentElement().IsNull()) << c.what;
  }
}

TEST(XmlDocument, AMissingFileIsAnError) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("none.html"));
  XmlDocument document;
  try {
    // A missing file throws with its full path in the message.
    document.LoadFromFile(path);
    ADD_FAILURE() << "loaded";
  } catch (const platform::Exception& e) {
    EXPECT_TRUE(e.Message().contains(path)) << e.what();
  }

  QFile file(dir.filePath(QStringLiteral("t.html")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<a>\xD0\x90</a>");
  file.close();
  // The same document loads again after the failed attempt; the file is read as UTF-8, so its two
  // bytes become the one letter checked below.
  document.LoadFromFile(file.fileName());
  EXPECT_EQ(document.DocumentElement().Text(), QStringLiteral("А"));
}

// Wraps one x in depth nested a elements, e.g. Nested(2) gives <a><a>x</a></a>; reserve covers the
// 3 + 4 bytes of each level plus slack.
QByteArray Nested(int depth) {
  QByteArray bytes;
  bytes.reserve(depth * 7 + 16);
  for (int i = 0; i < depth; ++i) bytes += "<a>";
  bytes += "x";
  for (int i = 0; i < depth; ++i) bytes += "</a>";
  return bytes;
}

// A nesting of any depth is neither walked by recursion nor taken without
// bound: a page deeper than any real one is refused whole.
TEST(XmlDocument, DeepNestingIsTakenUpToItsLimit) {
  // 10000 levels, well under the limit named in the refusal message, load and write back unchanged
  // except for the final newline.
  const QByteArray deep = Nested(10000);
  XmlDocument document;
  document.LoadFromBytes(deep, QStringLiteral("deep.html"));
  EXPECT_EQ(document.Markup(), deep + '\n');
  EXPECT_EQ(document.DocumentElement().Text(), QStringLiteral("x"));

  // Refusals one level past the limit and far past it give the same message. Reusing the document
  // that holds the 10000-level tree shows that a failed load also clears what was loaded before.
  for (const int depth : {platform::kMaxXmlDepth + 1, 50000, 1000000}) {
    SCOPED_TRACE(depth);
    try {
      document.LoadFromBytes(Nested(depth), QStringLiteral("deep.html"));
      ADD_FAILURE() << "loaded";
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Файл deep.html: элементы вложены глубже 20000 уровней"));
    }
    EXPECT_TRUE(document.DocumentElement().IsNull());
  }
}

// Pages are kilobytes: a larger file, or one that is no file (a pipe would
// block the reading), is refused before it is read.
TEST(XmlDocument, OnlyRegularFilesOfAPagesSizeAreRead) {
  QTemporaryDir dir;
  const QString big = dir.filePath(QStringLiteral("TE.HTML"));
  QFile file(big);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // resize makes the file one byte over kMaxXmlFileSize without writing any data, so only its size
  // can cause the refusal.
  ASSERT_TRUE(file.resize(platform::kMaxXmlFileSize + 1));
  file.close();
  const QString fifo = dir.filePath(QStringLiteral("CO.HTML"));
  // A named pipe with no writer: had the loader opened it for reading, the test would hang instead
  // of failing.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QString path, message;
  } cases[] = {
      {big, QStringLiteral("Файл %1 больше 8 МБ").arg(big)},
      {fifo, QStringLiteral("Не удалось прочитать файл %1: это не обычный файл").arg(fifo)},
  };
  for (const auto& c : cases) {
    XmlDocument document;
    try {
      document.LoadFromFile(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// Positions skip whitespace-only text; comments and other text count.
TEST(XmlDocument, PositionsSkipWhitespaceText) {
  XmlDocument document;
  // The root holds whitespace, a comment, whitespace, x, " text ", y and whitespace; dropping the
  // three whitespace-only texts leaves four positions.
  document.LoadFromBytes("<r>\n  <!--c-->\n  <x/> text <y/>\n</r>", QStringLiteral("t"));
  const XmlNode root = document.DocumentElement();
  ASSERT_EQ(root.ChildNodeCount(), 4);
  EXPECT_FALSE(root.ChildNodeAt(0).IsElement());
  EXPECT_EQ(root.ChildNodeAt(1).Name(), QStringLiteral("x"));
  EXPECT_EQ(root.ChildNodeAt(2).Text(), QStringLiteral(" text "));
  EXPECT_EQ(root.ChildNodeAt(3).Name(), QStringLiteral("y"));
  // An index past either end throws, and so does indexing into x, which has no children.
  EXPECT_THROW(root.ChildNodeAt(4), platform::Exception);
  EXPECT_THROW(root.ChildNodeAt(-1), platform::Exception);
  EXPECT_THROW(root.ChildNodeAt(1).ChildNodeAt(0), platform::Exception);
}

TEST(XmlDocument, ChildrenAreFoundOrAppendedAndTextsReplaced) {
  XmlDocument document;
  document.LoadFromBytes("<r><?a pi?><a>old<b/></a><c/><a>second</a><!--n--></r>", QStringLiteral("t"));
  XmlNode root = document.DocumentElement();
  // Child returns the first a; its Text is "old" even though the element also holds b.
  XmlNode a = root.Child(QStringLiteral("a"));
  EXPECT_EQ(a.Text(), QStringLiteral("old"));
  // SetText replaces all of a's content, so b disappears and the special characters are escaped on
  // output.
  a.SetText(QStringLiteral("new<&>"));
  // d does not exist, so Child appends it after the comment; the empty text is written as <d></d>.
  root.Child(QStringLiteral("d")).SetText(QString());
  // AppendChild adds a second c next to the existing one; the control character and U+FFFE are
  // each written as ?.
  root.AppendChild(QStringLiteral("c")).SetText(QStringLiteral("x\x01y\uFFFE"));
  EXPECT_EQ(root.FindChild(QStringLiteral("e")).IsNull(), true);
  EXPECT_EQ(document.Markup(), QByteArray("<r><?a pi?><a>new&lt;&amp;&gt;</a><c></c><a>second</a><!--n--><d></d>"
                                          "<c>x?y?</c></r>\n"));

  // Index 4 is the comment: after the instruction, a, c and the second a.
  XmlNode comment = root.ChildNodeAt(4);
  // Element-only operations on a non-element node throw.
  EXPECT_THROW(comment.Child(QStringLiteral("z")), platform::Exception);
  EXPECT_THROW(comment.AppendChild(QStringLiteral("z")), platform::Exception);
  EXPECT_THROW(comment.SetText(QStringLiteral("z")), platform::Exception);

  // After clearing, the root's own markup is an explicit start and end tag, with no trailing
  // newline.
  root.RemoveChildren();
  EXPECT_EQ(root.ChildNodeCount(), 0);
  EXPECT_EQ(root.Markup(), QByteArray("<r></r>"));
}

// An element's own markup is written as the whole document writes it.
TEST(XmlDocument, AnElementsMarkupKnowsWhereItStands) {
  XmlDocument document;
  document.LoadFromBytes("<p><AV_PROTOCOL><H><X a=\"1\"/></H></AV_PROTOCOL><X/></p>", QStringLiteral("t"));
  const XmlNode root = document.DocumentElement();
  const XmlNode inside = root.FindChild(QStringLiteral("AV_PROTOCOL")).FindChild(QStringLiteral("H"));
  // H sits inside AV_PROTOCOL, so its empty X stays self-closed in H's own markup, while the X
  // directly under p gets an end tag.
  EXPECT_EQ(inside.Markup(), QByteArray("<H><X a=\"1\"/></H>"));
  EXPECT_EQ(inside.FindChild(QStringLiteral("X")).Markup(), QByteArray("<X a=\"1\"/>"));
  EXPECT_EQ(root.FindChild(QStringLiteral("X")).Markup(), QByteArray("<X></X>"));
}

TEST(XmlDocument, SafeTextReplacesWhatXmlCannotCarry) {
  const QChar lone_high(0xD800);
  // Tab, newline and carriage return pass; other C0 controls, a lone surrogate and U+FFFF each
  // become one ?, while a valid surrogate pair and U+FFFD pass unchanged.
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
      {QStringLiteral("a\x01\x1F" "b"), QStringLiteral("a??b")},
      {QString(lone_high) + QLatin1Char('x'), QStringLiteral("?x")},
      {QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600")},
      {QStringLiteral("\uFFFF\uFFFD"), QStringLiteral("?\uFFFD")},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::XmlSafeText(c.in), c.out) << c.in.toStdString();
}

}  // namespace
