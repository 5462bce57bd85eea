/*
 * Builds a TfrxReport from a JSON template. LoadReportTemplate reads a file and passes its bytes
 * to LoadReportTemplateFromJson, which parses them and runs a Loader over the root object. The
 * Loader walks root, pages, bands and objects, and at every list it reads it splices in
 * {"include": ...} entries from files beside the template. A StyleSpec is passed down each level,
 * so a child inherits the appearance keys its parents set and may override them. Grids and tables
 * are laid out here into positioned memos on ordinary bands, and every validation problem throws a
 * LoadError whose located message becomes the error text with a null result.
 */
#include "platform/report/TemplateLoader.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace platform {
namespace {

// Limits that keep a broken description from building something absurd.
constexpr double kMaxMm = 2000;
// Depth counts nested includes: Expand passes depth + 1 into each fragment it loads, so a fragment
// that includes itself fails at the ninth level instead of recursing without end.
constexpr int kMaxIncludeDepth = 8;
// Upper bound for a grid cell's span; the real check against the row's column count is made in
// LoadGrid.
constexpr int kMaxSpan = 1000;

// The only exception the Loader throws; LoadReportTemplateFromJson catches it and copies message
// into the caller's error text.
struct LoadError {
  QString message;
};

// Prefixes the location when one is given: Fail("pages[0]", "unknown key \"x\"") gives "pages[0]:
// unknown key \"x\"". An empty location yields the bare text, which root-level errors use.
[[noreturn]] void Fail(const QString& where, const QString& what) {
  throw LoadError{where.isEmpty() ? what : where + QStringLiteral(": ") + what};
}

// ---- Inherited appearance ---------------------------------------------------

struct StyleSpec {
  // Fields mirror the keys in kStyleKeys. The defaults here apply only at the root, because every
  // lower level starts from a copy of its parent's spec.
  TfrxFont font;
  TfrxHAlign hAlign = TfrxHAlign::haLeft;
  TfrxVAlign vAlign = TfrxVAlign::vaTop;
  // Bit set of ftLeft, ftRight, ftTop and ftBottom, or ftAll; zero draws no frame.
  unsigned frame = 0;
  double frameWidth = kDefaultFrameWidthMm;
  bool wrap = true;
  bool html = false;
  bool hideZeros = false;
  TfrxStretchMode stretch = TfrxStretchMode::smDontStretch;
  // Inner text padding in mm; ReadStyle limits each value to 0..50.
  double gapX = 0.5, gapY = 0.3;
  // A default, invalid QColor means no fill. ColorOf returns such a colour for "none" or empty
  // text.
  QColor fill;
};

// Extra keys accepted by any object checked with CheckKeys(..., style = true, ...). ReadStyle
// reads exactly these seventeen keys.
const QStringList kStyleKeys = {
    QStringLiteral("font"),  QStringLiteral("size"),       QStringLiteral("bold"),
    QStringLiteral("italic"), QStringLiteral("underline"), QStringLiteral("color"),
    QStringLiteral("align"), QStringLiteral("valign"),     QStringLiteral("frame"),
    QStringLiteral("frameWidth"), QStringLiteral("wrap"),  QStringLiteral("html"),
    QStringLiteral("hideZeros"), QStringLiteral("stretch"), QStringLiteral("gapX"),
    QStringLiteral("gapY"), QStringLiteral("fill"),
};

// Holds the state of one load: the report being filled, the page whose bands are being added, and
// the names given out so far. LoadRoot is its only public entry.
class Loader {
public:
  // Keeps a reference only, so the report must outlive the Loader.
  explicit Loader(TfrxReport& report) : report_(report) {}

  // The root accepts only name, title, fileName and pages plus style keys. The style read here is
  // the base that every page inherits.
  void LoadRoot(const QJsonObject& root, const QString& folder) {
    CheckKeys(root, {"name", "title", "fileName", "pages"}, true, "");
    report_.SetName(Str(root, "name", "", ""));
    report_.ReportOptions.Name = Str(root, "title", "", "");
    report_.FileName = Str(root, "fileName", "", "");
    // Defaults come from StyleSpec{}, so a root without style keys leaves every page with the
    // built-in appearance.
    StyleSpec style = ReadStyle(root, StyleSpec{}, "");
    const QJsonArray pages = Arr(root, "pages", "");
    // A missing pages key also ends here, because Arr returns an empty array for it.
    if (pages.isEmpty()) Fail("", QStringLiteral("the report has no page"));
    int index = 0;
    // Includes in the pages list are spliced first, so one entry may stand for several pages. Each
    // node keeps its own folder, so nested includes resolve beside the file that named them.
    for (const Node& node : Expand(pages, folder, QStringLiteral("pages"), 0)) {
      const QString where = node.where.isEmpty() ? QStringLiteral("pages[%1]").arg(index) : node.where;
      LoadPage(node.value.toObject(), style, node.folder, where);
      ++index;
    }
  }

private:
  // A node of an array after includes were spliced in, with where it came from.
  struct Node {
    // The element after parameter substitution.
    QJsonValue value;
    // Directory used to resolve includes inside this element: the template's folder, or the folder
    // of the fragment file the element came from.
    QString folder;
    // Location used in error messages, such as pages[1], or cols.json[0] for an element read from
    // an included file.
    QString where;
  };

  // ---- Plain JSON access ----

  static void CheckKeys(const QJsonObject& o, std::initializer_list<const char*> allowed, bool style,
                        const QString& where) {
    // Rejects any key that is neither in allowed nor, when style is true, one of kStyleKeys; the
    // first unknown key stops the load.
    for (auto it = o.begin(); it != o.end(); ++it) {
      bool known = style && kStyleKeys.contains(it.key());
      for (const char* k : allowed) known = known || it.key() == QLatin1String(k);
      if (!known) Fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
    }
  }

  // An absent key gives fallback. A present key of any other JSON type, including null, fails
  // rather than being converted.
  static QString Str(const QJsonObject& o, const char* key, const QString& fallback, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return fallback;
    if (!v.isString()) Fail(where, QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
    return v.toString();
  }

  // Only JSON true or false is accepted; 0, 1 or "true" fail.
  static bool Bool(const QJsonObject& o, const char* key, bool fallback, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return fallback;
    if (!v.isBool()) Fail(where, QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key)));
    return v.toBool();
  }

  // Range-checked number. When the key is absent the fallback is returned without being checked
  // against lo and hi.
  static double Num(const QJsonObject& o, const char* key, double fallback, double lo, double hi,
                    const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return fallback;
    // The NaN default makes any non-number fail the isfinite test as well as isDouble. Bounds are
    // inclusive: with lo 1 and hi 200, both 1 and 200 pass but 200.5 fails.
    const double d = v.toDouble(std::nan(""));
    if (!v.isDouble() || !std::isfinite(d) || d < lo || d > hi)
      Fail(where, QStringLiteral("\"%1\" must be a number from %2 to %3")
                      .arg(QLatin1String(key)).arg(lo).arg(hi));
    return d;
  }

  // An absent list reads as empty, so callers cannot tell a missing key from [].
  static QJsonArray Arr(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return {};
    if (!v.isArray()) Fail(where, QStringLiteral("\"%1\" must be a list").arg(QLatin1String(key)));
    return v.toArray();
  }

  // An absent key reads as an empty object, so ReadStyle and CheckKeys can run on the result
  // without special cases, as Part relies on.
  static QJsonObject Obj(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return {};
    if (!v.isObject()) Fail(where, QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
    return v.toObject();
  }

  // A length: a number of millimetres or a percentage of the given width.
  static double Length(const QJsonObject& o, const char* key, double fallback, double of,
                       const QString& where) {
    // A number is taken as mm. A text ending in % is a share of of: "25%" with of = 180 gives 45
    // mm. Negative values down to -kMaxMm are allowed.
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) return fallback;
    double mm = std::nan("");
    if (v.isDouble()) {
      mm = v.toDouble();
    } else if (v.isString() && v.toString().endsWith(u'%')) {
      bool ok = false;
      // Text such as "abc%" fails to convert, leaving mm as NaN, so the check below rejects it.
      const double percent = v.toString().chopped(1).toDouble(&ok);
      if (ok) mm = of * percent / 100.0;
    }
    if (!std::isfinite(mm) || mm < -kMaxMm || mm > kMaxMm)
      Fail(where, QStringLiteral("\"%1\" must be millimetres or a percentage").arg(QLatin1String(key)));
    return mm;
  }

  // ---- Includes ----

  // The array's elements with every {"include": ...} replaced by the
  // fragment it names (an array is spliced, an object is one element).
  std::vector<Node> Expand(const QJsonArray& array, const QString& folder, const QString& where, int depth) {
    // Returns nodes in document order. An include's fragment replaces the include element in
    // place, so [a, {include}, b] becomes a, the fragment's items, then b.
    std::vector<Node> out;
    for (int i = 0; i < array.size(); ++i) {
      const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
      const QJsonValue v = array[i];
      // Only objects holding an include key are includes. Every other element, of any type, passes
      // through for the caller to type-check.
      if (!v.isObject() || !v.toObject().contains(QLatin1String("include"))) {
        out.push_back({v, folder, at});
        continue;
      }
      const QJsonObject inc = v.toObject();
      // An include object may carry only include and params; style keys fail here.
      CheckKeys(inc, {"include", "params"}, false, at);
      // depth is counted per Expand chain; each call from LoadPage, LoadBand or ReadColumns
      // restarts at 0.
      if (depth >= kMaxIncludeDepth) Fail(at, QStringLiteral("includes nested too deeply"));
      const QString name = Str(inc, "include", "", at);
      // The name must be relative, non-empty and free of ".." segments between slashes.
      // "parts/head.json" is allowed; "../x.json" and "/x.json" fail.
      if (name.isEmpty() || QFileInfo(name).isAbsolute() || name.split(u'/').contains(QStringLiteral("..")))
        Fail(at, QStringLiteral("include \"%1\" must name a file beside the template").arg(name));
      // Joined with '/', which Qt's file classes accept on every platform.
      const QString path = folder + u'/' + name;
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) Fail(at, QStringLiteral("cannot read %1").arg(path));
      QJsonParseError parseError;
      const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
      // A parse failure is reported against the fragment's path, with the byte offset from
      // QJsonParseError.
      if (doc.isNull())
        Fail(path, QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
      const QJsonObject params = Obj(inc, "params", at);
      // Substitution runs over the whole fragment before it is expanded, so ${...} inside the
      // params of a nested include are filled from this include's params.
      const QJsonValue fragment =
          Substitute(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), params, path);
      // Nested includes in the fragment resolve relative to the fragment's own directory, not the
      // template's.
      const QString innerFolder = QFileInfo(path).path();
      // A single-object fragment counts as one element; an array fragment contributes each of its
      // elements.
      const QJsonArray items = fragment.isArray() ? fragment.toArray() : QJsonArray{fragment};
      // Elements from the fragment are located by include name, such as "cols.json[2]", because
      // their position in the parent list says nothing about the fragment file.
      for (Node& n : Expand(items, innerFolder, name, depth + 1)) out.push_back(std::move(n));
    }
    return out;
  }

  // ${name} in every text of the fragment becomes the parameter's text.
  static QJsonValue Substitute(const QJsonValue& v, const QJsonObject& params, const QString& where) {
    // Only string values are rewritten. Object keys are copied as they are, and numbers, booleans
    // and null are returned unchanged.
    if (v.isString()) {
      // Parameter names are letters, digits and underscore; "${a-b}" does not match and stays
      // literal text.
      static const QRegularExpression kParam(QStringLiteral("\\$\\{([A-Za-z0-9_]+)\\}"));
      QString text = v.toString();
      QString out;
      qsizetype last = 0;
      auto it = kParam.globalMatch(text);
      while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Every placeholder needs a string parameter: a missing one, or one given as a number,
        // fails. Replaced text is not scanned again, so a value containing ${x} stays literal.
        const QJsonValue p = params.value(m.captured(1));
        if (!p.isString()) Fail(where, QStringLiteral("parameter \"%1\" is not given").arg(m.captured(1)));
        // For "Sum ${col}" with params {col: "Q"}: the match covers 4..10, out becomes "Sum " +
        // "Q", last becomes 10, and the tail adds nothing.
        out += text.mid(last, m.capturedStart() - last) + p.toString();
        last = m.capturedEnd();
      }
      return out + text.mid(last);
    }
    if (v.isArray()) {
      QJsonArray out;
      for (const QJsonValue& e : v.toArray()) out.append(Substitute(e, params, where));
      return out;
    }
    if (v.isObject()) {
      QJsonObject out;
      const QJsonObject o = v.toObject();
      for (auto it = o.begin(); it != o.end(); ++it) out.insert(it.key(), Substitute(it.value(), params, where));
      return out;
    }
    return v;
  }

  // ---- Style ----

  static StyleSpec ReadStyle(const QJsonObject& o, StyleSpec s, const QString& where) {
    // Takes the parent's spec by value and overwrites only the keys present in o; that is how
    // appearance is inherited. An object with no style keys returns the parent's spec unchanged.
    s.font.Name = Str(o, "font", s.font.Name, where);
    // Size must be 1..200. Font name, bold, italic, underline and colour keep the parent's value
    // when absent.
    s.font.Size = Num(o, "size", s.font.Size, 1, 200, where);
    s.font.Bold = Bool(o, "bold", s.font.Bold, where);
    s.font.Italic = Bool(o, "italic", s.font.Italic, where);
    s.font.Underline = Bool(o, "underline", s.font.Underline, where);
    s.font.Color = ColorOf(o, "color", s.font.Color, where);
    s.fill = ColorOf(o, "fill", s.fill, where);
    // An absent align reads as empty text and leaves the inherited alignment; "justify" maps to
    // haBlock.
    const QString align = Str(o, "align", QString(), where);
    if (align == QLatin1String("left")) s.hAlign = TfrxHAlign::haLeft;
    else if (align == QLatin1String("right")) s.hAlign = TfrxHAlign::haRight;
    else if (align == QLatin1String("center")) s.hAlign = TfrxHAlign::haCenter;
    else if (align == QLatin1String("justify")) s.hAlign = TfrxHAlign::haBlock;
    else if (!align.isEmpty()) Fail(where, QStringLiteral("unknown align \"%1\"").arg(align));
    const QString valign = Str(o, "valign", QString(), where);
    if (valign == QLatin1String("top")) s.vAlign = TfrxVAlign::vaTop;
    else if (valign == QLatin1String("center")) s.vAlign = TfrxVAlign::vaCenter;
    else if (valign == QLatin1String("bottom")) s.vAlign = TfrxVAlign::vaBottom;
    else if (!valign.isEmpty()) Fail(where, QStringLiteral("unknown valign \"%1\"").arg(valign));
    // frame is handled only when present, so an inherited frame survives. Given letters replace
    // the parent's frame rather than adding to it: "lt" gives ftLeft|ftTop even if the parent had
    // ftAll, and "" clears it like "none".
    if (o.contains(QLatin1String("frame"))) {
      const QString frame = Str(o, "frame", QString(), where);
      if (frame == QLatin1String("all")) {
        s.frame = ftAll;
      } else if (frame == QLatin1String("none")) {
        s.frame = 0;
      } else {
        s.frame = 0;
        // Letters may repeat; "ll" gives ftLeft.
        for (QChar c : frame) {
          switch (c.unicode()) {
            case 'l': s.frame |= ftLeft; break;
            case 'r': s.frame |= ftRight; break;
            case 't': s.frame |= ftTop; break;
            case 'b': s.frame |= ftBottom; break;
            default: Fail(where, QStringLiteral("frame \"%1\": use all, none or letters l r t b").arg(frame));
          }
        }
      }
    }
    s.frameWidth = Num(o, "frameWidth", s.frameWidth, 0, 10, where);
    s.wrap = Bool(o, "wrap", s.wrap, where);
    s.html = Bool(o, "html", s.html, where);
    s.hideZeros = Bool(o, "hideZeros", s.hideZeros, where);
    // Like align, an absent stretch keeps the parent's mode. Table code later overrides stretch
    // for captions, cells and totals.
    const QString stretch = Str(o, "stretch", QString(), where);
    if (stretch == QLatin1String("none")) s.stretch = TfrxStretchMode::smDontStretch;
    else if (stretch == QLatin1String("actual")) s.stretch = TfrxStretchMode::smActualHeight;
    else if (stretch == QLatin1String("max")) s.stretch = TfrxStretchMode::smMaxHeight;
    else if (!stretch.isEmpty()) Fail(where, QStringLiteral("unknown stretch \"%1\"").arg(stretch));
    s.gapX = Num(o, "gapX", s.gapX, 0, 50, where);
    s.gapY = Num(o, "gapY", s.gapY, 0, 50, where);
    return s;
  }

  // An absent key keeps the inherited colour. "" or "none" clears it to an invalid QColor, which
  // lets a child remove a parent's fill or colour.
  static QColor ColorOf(const QJsonObject& o, const char* key, const QColor& fallback, const QString& where) {
    if (!o.contains(QLatin1String(key))) return fallback;
    const QString text = Str(o, key, QString(), where);
    if (text.isEmpty() || text == QLatin1String("none")) return QColor();
    // Accepts any text the QColor constructor accepts, such as a colour name or #rrggbb.
    const QColor c(text);
    if (!c.isValid()) Fail(where, QStringLiteral("\"%1\" is not a colour").arg(text));
    return c;
  }

  // ---- Names ----

  void Claim(TfrxComponent& c, const QString& name, const QString& where) {
    // An empty name sets nothing and reserves nothing.
    if (name.isEmpty()) return;
    // Names are unique across the whole report, not per page or band, because names_ lives as long
    // as the Loader.
    if (!names_.insert(name).second) Fail(where, QStringLiteral("the name \"%1\" is used twice").arg(name));
    c.SetName(name);
  }

  // A name derived from a variable: the variable's own when free, else a new one.
  QString Derived(const QString& wanted) {
    // If "[QLab]" appears in two unnamed cells, the first memo is named QLab and the second falls
    // back to an Auto name such as Memo3.
    if (!wanted.isEmpty() && !names_.count(wanted)) return wanted;
    return Auto();
  }

  // Auto does not reserve the name it returns; the caller's Claim does. Each Auto result must
  // therefore be claimed before Auto is called again.
  QString Auto() {
    QString name;
    do {
      // The counter only grows, and names already claimed are skipped: if "Memo1" was claimed
      // explicitly, the first call returns Memo2.
      name = QStringLiteral("Memo%1").arg(++autoName_);
    } while (names_.count(name));
    return name;
  }

  // "[QLab]" names its cell QLab.
  static QString VariableOf(const QString& text) {
    // Matches only a text that is one bracketed name with no inner brackets; "[a] + [b]" and "
    // [a]" give an empty result.
    static const QRegularExpression kOne(QStringLiteral("^\\[([^\\[\\]]+)\\]$"));
    const QRegularExpressionMatch m = kOne.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
  }

  // ---- Pages and bands ----

  void LoadPage(const QJsonObject& o, const StyleSpec& parent, const QString& folder, const QString& where) {
    // Page keys plus style keys. The page is added to the report before its values are validated,
    // and a failure discards the whole report.
    CheckKeys(o, {"name", "orientation", "paper", "margins", "bands"}, true, where);
    auto* page = report_.Add(std::make_unique<TfrxReportPage>());
    Claim(*page, Str(o, "name", QString(), where), where);
    // Orientation defaults to portrait; any text other than the two names fails.
    const QString orientation = Str(o, "orientation", QStringLiteral("portrait"), where);
    if (orientation == QLatin1String("landscape")) {
      page->Orientation = TfrxPrinterOrientation::poLandscape;
    } else if (orientation != QLatin1String("portrait")) {
      Fail(where, QStringLiteral("orientation must be portrait or landscape"));
    }
    const QJsonArray paper = Arr(o, "paper", where);
    // paper is optional. When given it must be exactly [width, height], each in (0, kMaxMm].
    if (!paper.isEmpty()) {
      if (paper.size() != 2) Fail(where, QStringLiteral("paper is [width, height] in mm"));
      page->PaperWidth = Positive(paper[0], where);
      page->PaperHeight = Positive(paper[1], where);
    }
    const QJsonArray margins = Arr(o, "margins", where);
    if (!margins.isEmpty()) {
      if (margins.size() != 4) Fail(where, QStringLiteral("margins are [left, right, top, bottom] in mm"));
      page->LeftMargin = Margin(margins[0], where);
      page->RightMargin = Margin(margins[1], where);
      page->TopMargin = Margin(margins[2], where);
      page->BottomMargin = Margin(margins[3], where);
    }
    // Requires more than 1 mm of content width and of height, where the height is the page height
    // minus the top and bottom margins. With a page height of 297, margins of 150 and 147 leave 0
    // and fail.
    if (page->ContentWidth() <= 1 ||
        page->PageHeight() - page->TopMargin - page->BottomMargin <= 1)
      Fail(where, QStringLiteral("the margins leave no room on the page"));
    const StyleSpec style = ReadStyle(o, parent, where);
    // page_ must be set while bands load: NewBand adds bands to it, and Width() reads its content
    // width for percentages and default widths. It is cleared after the loop.
    page_ = page;
    // Band locations read pages[0].bands[2], and the index counts entries after includes were
    // spliced in.
    for (const Node& node : Expand(Arr(o, "bands", where), folder, where + QStringLiteral(".bands"), 0)) {
      if (!node.value.isObject()) Fail(node.where, QStringLiteral("a band must be an object"));
      const QJsonObject b = node.value.toObject();
      // A band entry holding a table key may have no other key. The table becomes its own header,
      // data and footer bands instead of one band.
      if (b.contains(QLatin1String("table"))) {
        CheckKeys(b, {"table"}, false, node.where);
        LoadTable(b.value(QLatin1String("table")).toObject(), style, node.folder, node.where + ".table");
      } else {
        LoadBand(b, style, node.folder, node.where);
      }
    }
    page_ = nullptr;
  }

  static double Positive(const QJsonValue& v, const QString& where) {
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d <= 0 || d > kMaxMm) Fail(where, QStringLiteral("a size must be positive mm"));
    return d;
  }

  // Accepts [0, kMaxMm], so a zero margin is allowed, unlike a zero paper size.
  static double Margin(const QJsonValue& v, const QString& where) {
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d < 0 || d > kMaxMm) Fail(where, QStringLiteral("a margin must be mm, not negative"));
    return d;
  }

  // MasterData gets its own class so that LoadBand and LoadTableData can set DataSetName and
  // RowCount; other kinds share TfrxBand. page_ must be set.
  TfrxBand* NewBand(TfrxBandKind kind) {
    if (kind == TfrxBandKind::MasterData) return page_->Add(std::make_unique<TfrxMasterData>());
    return page_->Add(std::make_unique<TfrxBand>(kind));
  }

  void LoadBand(const QJsonObject& o, const StyleSpec& parent, const QString& folder, const QString& where) {
    CheckKeys(o, {"band", "name", "height", "stretched", "startNewPage", "reprint", "child", "dataset",
                  "rows", "visible", "objects"},
              true, where);
    // Accepted band names. The lookup is case-sensitive, and a missing band key reads as empty
    // text and fails as unknown band "".
    static const std::pair<const char*, TfrxBandKind> kKinds[] = {
        {"ReportTitle", TfrxBandKind::ReportTitle}, {"PageHeader", TfrxBandKind::PageHeader},
        {"Header", TfrxBandKind::Header},           {"MasterData", TfrxBandKind::MasterData},
        {"Footer", TfrxBandKind::Footer},           {"ReportSummary", TfrxBandKind::ReportSummary},
        {"PageFooter", TfrxBandKind::PageFooter},   {"Child", TfrxBandKind::Child},
    };
    const QString kindText = Str(o, "band", QString(), where);
    const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [&](const auto& k) { return kindText == QLatin1String(k.first); });
    if (kind == std::end(kKinds)) Fail(where, QStringLiteral("unknown band \"%1\"").arg(kindText));
    TfrxBand* band = NewBand(kind->second);
    Claim(*band, Str(o, "name", QString(), where), where);
    // Height defaults to 5 mm and may be 0. It must be set before objects load, because it is the
    // default height of the band's memos and crosses.
    band->Height = Num(o, "height", 5, 0, kMaxMm, where);
    band->Stretched = Bool(o, "stretched", false, where);
    band->StartNewPage = Bool(o, "startNewPage", false, where);
    band->ReprintOnNewPage = Bool(o, "reprint", false, where);
    // child is stored as text only; it is not checked against band names here.
    band->ChildName = Str(o, "child", QString(), where);
    band->SetVisible(Bool(o, "visible", true, where));
    // dataset and rows belong to MasterData; on any other band they fail rather than being
    // ignored.
    if (auto* master = dynamic_cast<TfrxMasterData*>(band)) {
      master->DataSetName = Str(o, "dataset", QString(), where);
      // rows is truncated to int, so 2.7 gives 2.
      master->RowCount = int(Num(o, "rows", 0, 0, 1000000, where));
    } else if (o.contains(QLatin1String("dataset")) || o.contains(QLatin1String("rows"))) {
      Fail(where, QStringLiteral("only a MasterData band has a data set or rows"));
    }
    // The band style is read after its own fields, and the band's objects inherit from it.
    const StyleSpec style = ReadStyle(o, parent, where);
    const std::vector<Node> nodes =
        Expand(Arr(o, "objects", where), folder, where + QStringLiteral(".objects"), 0);
    for (const Node& node : nodes) LoadObject(*band, node, style);
  }

  // Chooses by key: grid first, then cross, otherwise a plain memo. An object with both grid and
  // cross is taken as a grid and then fails CheckKeys on cross.
  void LoadObject(TfrxBand& band, const Node& node, const StyleSpec& style) {
    if (!node.value.isObject()) Fail(node.where, QStringLiteral("an object must be an object"));
    const QJsonObject o = node.value.toObject();
    if (o.contains(QLatin1String("grid"))) {
      CheckKeys(o, {"grid"}, false, node.where);
      LoadGrid(band, o.value(QLatin1String("grid")).toObject(), style, node.where + ".grid");
    } else if (o.contains(QLatin1String("cross"))) {
      LoadCross(band, o, style, node.where);
    } else {
      LoadMemo(band, o, style, node.where);
    }
  }

  // Copies every StyleSpec field onto a new memo and moves it into the band, which owns it; the
  // returned pointer is for setting position and text. system selects TfrxSysMemoView.
  TfrxMemoView* NewMemo(TfrxBand& band, const StyleSpec& s, bool system = false) {
    std::unique_ptr<TfrxMemoView> memo =
        system ? std::make_unique<TfrxSysMemoView>() : std::make_unique<TfrxMemoView>();
    memo->Font() = s.font;
    memo->HAlign = s.hAlign;
    memo->VAlign = s.vAlign;
    memo->Frame().Typ = s.frame;
    memo->Frame().Width = s.frameWidth;
    memo->WordWrap = s.wrap;
    memo->AllowHTMLTags = s.html;
    memo->HideZeros = s.hideZeros;
    memo->StretchMode = s.stretch;
    memo->GapX = s.gapX;
    memo->GapY = s.gapY;
    memo->Fill = s.fill;
    return band.Add(std::move(memo));
  }

  // Content width of the current page, the base for percentage lengths and default widths; valid
  // only while page_ is set.
  double Width() const { return page_->ContentWidth(); }

  // Style is read first so the memo is created with its final appearance.
  void LoadMemo(TfrxBand& band, const QJsonObject& o, const StyleSpec& parent, const QString& where) {
    CheckKeys(o, {"name", "text", "left", "top", "width", "height", "visible", "system", "expressions"},
              true, where);
    const StyleSpec s = ReadStyle(o, parent, where);
    TfrxMemoView* memo = NewMemo(band, s, Bool(o, "system", false, where));
    const QString text = Str(o, "text", QString(), where);
    // Without a name key the memo gets an Auto name; "name": "" leaves it unnamed and reserves
    // nothing.
    Claim(*memo, o.contains(QLatin1String("name")) ? Str(o, "name", QString(), where) : Auto(), where);
    memo->SetText(text);
    // left and top default to 0, width to the full content width and height to the band's height.
    // Percentages are taken of the content width even for top and height.
    memo->Left = Length(o, "left", 0, Width(), where);
    memo->Top = Length(o, "top", 0, Width(), where);
    memo->Width = Length(o, "width", Width(), Width(), where);
    memo->Height = Length(o, "height", band.Height, Width(), where);
    memo->SetVisible(Bool(o, "visible", true, where));
    // Expressions are on unless "expressions": false is given.
    memo->AllowExpressions = Bool(o, "expressions", true, where);
  }

  // The cross key holds the component's name. Only font, html, frame width and gaps from the style
  // reach this object; other style keys are accepted but change nothing.
  void LoadCross(TfrxBand& band, const QJsonObject& o, const StyleSpec& parent, const QString& where) {
    CheckKeys(o, {"cross", "left", "top", "width", "height", "minColumnWidth", "maxColumnWidth",
                  "rowHeight"},
              true, where);
    const StyleSpec s = ReadStyle(o, parent, where);
    auto* cross = band.Add(std::make_unique<TfrxCrossView>());
    Claim(*cross, Str(o, "cross", QString(), where), where);
    cross->Left = Length(o, "left", 0, Width(), where);
    cross->Top = Length(o, "top", 0, Width(), where);
    cross->Width = Length(o, "width", Width(), Width(), where);
    cross->Height = Length(o, "height", band.Height, Width(), where);
    cross->Font() = s.font;
    cross->AllowHTMLTags = s.html;
    cross->Frame().Width = s.frameWidth;
    cross->GapX = s.gapX;
    cross->GapY = s.gapY;
    // Column limits and row height default to the values the cross view starts with, and must be
    // 1..kMaxMm when given.
    cross->MinColumnWidth = Num(o, "minColumnWidth", cross->MinColumnWidth, 1, kMaxMm, where);
    cross->MaxColumnWidth = Num(o, "maxColumnWidth", cross->MaxColumnWidth, 1, kMaxMm, where);
    cross->RowHeight = Num(o, "rowHeight", cross->RowHeight, 1, kMaxMm, where);
  }

  // ---- Grids ----

  // Column widths: "NNmm" texts are fixed, numbers share what is left.
  static std::vector<double> ColumnWidths(const QJsonArray& columns, double total, const QString& where) {
    // Two passes: the first sums fixed mm and weights, the second hands out what remains in
    // proportion. ["30mm", 1, 3] over 170 gives fixed 30, weights 4, rest 140, and widths 30, 35,
    // 105.
    std::vector<double> widths;
    double fixed = 0, weights = 0;
    for (const QJsonValue& c : columns) {
      if (c.isDouble() && c.toDouble() > 0) {
        weights += c.toDouble();
      } else if (c.isString() && c.toString().endsWith(QLatin1String("mm"))) {
        bool ok = false;
        const double mm = c.toString().chopped(2).toDouble(&ok);
        if (!ok || mm <= 0 || mm > kMaxMm) Fail(where, QStringLiteral("bad column width %1").arg(c.toString()));
        fixed += mm;
      } else {
        Fail(where, QStringLiteral("a column width is a positive weight or \"NNmm\""));
      }
    }
    // Fixed widths are never shrunk. If they exceed total, rest is 0, weighted columns get width
    // 0, and the row runs past total.
    const double rest = std::max(0.0, total - fixed);
    for (const QJsonValue& c : columns)
      widths.push_back(c.isDouble() ? (weights > 0 ? rest * c.toDouble() / weights : 0)
                                    : c.toString().chopped(2).toDouble());
    return widths;
  }

  // Lays out rows top to bottom starting at top, and each row's cells left to right starting at
  // left. Every cell becomes a memo in band coordinates.
  void LoadGrid(TfrxBand& band, const QJsonObject& g, const StyleSpec& parent, const QString& where) {
    CheckKeys(g, {"left", "top", "width", "columns", "rowHeight", "rows"}, true, where);
    const StyleSpec gridStyle = ReadStyle(g, parent, where);
    const double left = Length(g, "left", 0, Width(), where);
    double top = Length(g, "top", 0, Width(), where);
    // The default width is what remains right of left: a content width of 180 with left 20 gives
    // 160.
    const double width = Length(g, "width", Width() - left, Width(), where);
    const QJsonArray gridColumns = Arr(g, "columns", where);
    const double rowHeight = Num(g, "rowHeight", 5, 0.5, kMaxMm, where);
    const QJsonArray rows = Arr(g, "rows", where);
    for (int r = 0; r < rows.size(); ++r) {
      const QString rowWhere = QStringLiteral("%1.rows[%2]").arg(where).arg(r);
      if (!rows[r].isObject()) Fail(rowWhere, QStringLiteral("a row must be an object"));
      const QJsonObject row = rows[r].toObject();
      CheckKeys(row, {"height", "columns", "cells"}, true, rowWhere);
      // The style chain is band, then grid, then row, then cell.
      const StyleSpec rowStyle = ReadStyle(row, gridStyle, rowWhere);
      const double height = Num(row, "height", rowHeight, 0.5, kMaxMm, rowWhere);
      // A row may replace the grid's column list, and widths are recomputed for every row.
      const QJsonArray columns = row.contains(QLatin1String("columns")) ? Arr(row, "columns", rowWhere) : gridColumns;
      const std::vector<double> widths = ColumnWidths(columns, width, rowWhere);
      const QJsonArray cells = Arr(row, "cells", rowWhere);
      std::size_t column = 0;
      double x = left;
      for (int c = 0; c < cells.size(); ++c) {
        const QString cellWhere = QStringLiteral("%1.cells[%2]").arg(rowWhere).arg(c);
        const QJsonValue cell = cells[c];
        int span = 1;
        // Only an object cell can span; its span must be 1..kMaxSpan and is truncated to int.
        if (cell.isObject()) span = int(Num(cell.toObject(), "span", 1, 1, kMaxSpan, cellWhere));
        // With 3 columns and two cells of span 2, the second cell starts at column 2, and 2 + 2 >
        // 3 fails. Fewer cells than columns is accepted and leaves the rest empty.
        if (column + span > widths.size())
          Fail(cellWhere, QStringLiteral("more cells than columns"));
        double w = 0;
        for (int k = 0; k < span; ++k) w += widths[column + k];
        // A null cell still advances x and column, so it reserves its width as an empty gap
        // without creating a memo.
        if (!cell.isNull()) AddCell(band, cell, rowStyle, QRectF(x, top, w, height), cellWhere);
        x += w;
        column += span;
      }
      // Rows stack by their own heights; the band's height is not changed to fit them.
      top += height;
    }
  }

  // A cell: a text, or {"text", "name", "span", style...}.
  TfrxMemoView* AddCell(TfrxBand& band, const QJsonValue& cell, const StyleSpec& style, const QRectF& rect,
                        const QString& where) {
    // Returns the memo so that LoadTableFooter can adjust its stretch and name.
    QString text, name;
    bool named = false;
    StyleSpec s = style;
    // A text cell uses the given style as is; an object cell may add its own style keys on top.
    if (cell.isString()) {
      text = cell.toString();
    } else if (cell.isObject()) {
      const QJsonObject o = cell.toObject();
      CheckKeys(o, {"text", "name", "span"}, true, where);
      text = Str(o, "text", QString(), where);
      // named separates "name": "" (left unnamed) from no name key (derived name).
      named = o.contains(QLatin1String("name"));
      name = Str(o, "name", QString(), where);
      s = ReadStyle(o, style, where);
    } else {
      Fail(where, QStringLiteral("a cell is a text, an object or null"));
    }
    TfrxMemoView* memo = NewMemo(band, s);
    // An unnamed cell takes its bracketed variable's name when that name is free, else an Auto
    // name; "[Total]" names the memo Total.
    Claim(*memo, named ? name : Derived(VariableOf(text)), where);
    memo->SetText(text);
    memo->Left = rect.x();
    memo->Top = rect.y();
    memo->Width = rect.width();
    memo->Height = rect.height();
    return memo;
  }

  // ---- Tables ----

  struct Column {
    // The raw column object, read again at each band for caption, cell and total texts and their
    // styles.
    QJsonObject spec;
    QString where;
    // Empty for a leaf; a group has at least one child, because ReadColumns fails on an empty
    // group.
    std::vector<Column> children;
    int depth = 1;     // levels from this node down to its deepest leaf
    // In mm, like left. LoadTable fills them for leaves and Span fills them for groups.
    double width = 0;  // mm
    double left = 0;
  };

  // Builds the column tree recursively, expanding includes at every level. A group's depth is one
  // more than its deepest child's, so a group holding a group of leaves has depth 3.
  std::vector<Column> ReadColumns(const QJsonArray& array, const QString& folder, const QString& where) {
    std::vector<Column> out;
    for (const Node& node : Expand(array, folder, where, 0)) {
      if (!node.value.isObject()) Fail(node.where, QStringLiteral("a column must be an object"));
      Column c;
      c.spec = node.value.toObject();
      c.where = node.where;
      CheckKeys(c.spec,
                {"caption", "captionName", "var", "cell", "name", "total", "totalName", "weight", "width",
                 "columns", "totalsCaption", "captionStyle", "cellStyle", "totalStyle"},
                true, c.where);
      if (c.spec.contains(QLatin1String("columns"))) {
        c.children = ReadColumns(Arr(c.spec, "columns", c.where), node.folder, c.where + ".columns");
        // Rejecting an empty group guarantees every group has a leaf, which Span needs for front()
        // and back().
        if (c.children.empty()) Fail(c.where, QStringLiteral("a column group has no columns"));
        for (const Column& k : c.children) c.depth = std::max(c.depth, k.depth + 1);
      }
      out.push_back(std::move(c));
    }
    return out;
  }

  // Collects leaves left to right in document order. The pointers point into the column vectors,
  // so the tree must not be resized while they are in use.
  static void Leaves(std::vector<Column>& columns, std::vector<Column*>& out) {
    for (Column& c : columns) {
      if (c.children.empty()) out.push_back(&c);
      else Leaves(c.children, out);
    }
  }

  // Post-order: children are spanned first, so nested groups have positions before the parent
  // reads them. Leaves at 10 (width 20) and 30 (width 40) give the group left 10 and width 60.
  static void Span(std::vector<Column>& columns) {
    for (Column& c : columns) {
      if (c.children.empty()) continue;
      Span(c.children);
      c.left = c.children.front().left;
      c.width = c.children.back().left + c.children.back().width - c.left;
    }
  }

  // Style for one part of a column. The caller applies the column's own style keys first and this
  // adds the part's object on top; an absent part key adds nothing.
  static StyleSpec Part(const Column& c, const char* key, const StyleSpec& section) {
    return ReadStyle(Obj(c.spec, key, c.where), section, c.where);
  }

  // Sizes the leaf columns, derives the group positions from them, then builds a header band
  // (optional), a data band and a footer band (optional) on the current page.
  void LoadTable(const QJsonObject& t, const StyleSpec& parent, const QString& folder, const QString& where) {
    CheckKeys(t, {"left", "width", "header", "data", "footer", "columns"}, true, where);
    const StyleSpec tableStyle = ReadStyle(t, parent, where);
    const double left = Length(t, "left", 0, Width(), where);
    const double width = Length(t, "width", Width() - left, Width(), where);
    std::vector<Column> columns = ReadColumns(Arr(t, "columns", where), folder, where + ".columns");
    if (columns.empty()) Fail(where, QStringLiteral("a table has no columns"));
    std::vector<Column*> leaves;
    Leaves(columns, leaves);

    // Leaf widths, like a grid's columns.
    QJsonArray widthSpecs;
    for (Column* c : leaves) {
      if (c->spec.contains(QLatin1String("width"))) widthSpecs.append(c->spec.value(QLatin1String("width")));
      else widthSpecs.append(c->spec.value(QLatin1String("weight")).toDouble(1));
    }
    // Uses the grid rule: widths [1, 1, "20mm"] over 100 mm give 40, 40 and 20.
    const std::vector<double> widths = ColumnWidths(widthSpecs, width, where);
    double x = left;
    // Leaves are placed side by side from left, with no gaps.
    for (std::size_t i = 0; i < leaves.size(); ++i) {
      leaves[i]->left = x;
      leaves[i]->width = widths[i];
      x += widths[i];
    }
    Span(columns);
    int depth = 1;
    // depth is the number of caption rows the header needs.
    for (const Column& c : columns) depth = std::max(depth, c.depth);

    const QJsonObject header = Obj(t, "header", where);
    const QJsonObject data = Obj(t, "data", where);
    const QJsonObject footer = Obj(t, "footer", where);
    // Bands are appended after the page's existing bands in the order header, data, footer. The
    // data band is always created, even without a data key.
    if (t.contains(QLatin1String("header"))) LoadTableHeader(header, columns, leaves, depth, tableStyle, where + ".header");
    LoadTableData(data, leaves, tableStyle, where + ".data");
    if (t.contains(QLatin1String("footer"))) LoadTableFooter(footer, columns, leaves, tableStyle, where + ".footer");
  }

  // Builds one caption row per column level, with optional column numbers below the captions.
  void LoadTableHeader(const QJsonObject& h, std::vector<Column>& columns, const std::vector<Column*>& leaves,
                       int depth, const StyleSpec& tableStyle, const QString& where) {
    CheckKeys(h, {"name", "rowHeight", "rowHeights", "reprint", "numbered", "numberHeight"}, true, where);
    const StyleSpec style = ReadStyle(h, tableStyle, where);
    TfrxBand* band = NewBand(TfrxBandKind::Header);
    Claim(*band, Str(h, "name", QString(), where), where);
    band->ReprintOnNewPage = Bool(h, "reprint", true, where);
    band->Stretched = true;
    // Every caption row gets rowHeight unless rowHeights lists exactly one positive value per
    // level.
    std::vector<double> rowHeights(depth, Num(h, "rowHeight", 5, 0.5, kMaxMm, where));
    const QJsonArray given = Arr(h, "rowHeights", where);
    if (!given.isEmpty()) {
      if (given.size() != depth)
        Fail(where, QStringLiteral("rowHeights needs %1 values, one per caption level").arg(depth));
      for (int i = 0; i < depth; ++i) rowHeights[i] = Positive(given[i], where);
    }
    // rowTops[i] is the top of caption row i and rowTops[depth] is the total caption height: depth
    // 2 with heights 5 and 8 gives 0, 5 and 13.
    std::vector<double> rowTops(depth + 1, 0);
    for (int i = 0; i < depth; ++i) rowTops[i + 1] = rowTops[i] + rowHeights[i];

    std::function<void(std::vector<Column>&, int)> captions = [&](std::vector<Column>& level, int row) {
      for (Column& c : level) {
        // The caption style chain is header style, then the column's own style keys, then
        // captionStyle.
        StyleSpec s = Part(c, "captionStyle", ReadStyle(c.spec, style, c.where));
        const bool leaf = c.children.empty();
        // A leaf caption reaches down to the band's bottom, a group caption
        // grows with its text and pushes its columns down.
        s.stretch = leaf ? TfrxStretchMode::smMaxHeight : TfrxStretchMode::smActualHeight;
        TfrxMemoView* memo = NewMemo(*band, s);
        const bool named = c.spec.contains(QLatin1String("captionName"));
        Claim(*memo, named ? Str(c.spec, "captionName", QString(), c.where) : Auto(), c.where);
        memo->SetText(Str(c.spec, "caption", QString(), c.where));
        memo->Left = c.left;
        memo->Top = rowTops[row];
        memo->Width = c.width;
        // A group caption fills its own row, while a leaf reaches the bottom: a leaf at row 1 with
        // depth 3 gets rowTops[3] - rowTops[1].
        memo->Height = (leaf ? rowTops[depth] : rowTops[row + 1]) - rowTops[row];
        // Children go in the next row down, under their group's caption.
        if (!leaf) captions(c.children, row + 1);
      }
    };
    captions(columns, 0);
    // The band height covers all caption rows; numbering may add to it below.
    band->Height = rowTops[depth];

    // Adds a row with the numbers 1..n, one per leaf. Expressions are off so the digits print as
    // written.
    if (Bool(h, "numbered", false, where)) {
      const double numberHeight = Num(h, "numberHeight", 4, 0.5, kMaxMm, where);
      StyleSpec s = style;
      s.stretch = TfrxStretchMode::smDontStretch;
      s.hAlign = TfrxHAlign::haCenter;
      for (std::size_t i = 0; i < leaves.size(); ++i) {
        TfrxMemoView* memo = NewMemo(*band, s);
        Claim(*memo, Auto(), where);
        memo->SetText(QString::number(i + 1));
        memo->AllowExpressions = false;
        memo->Left = leaves[i]->left;
        // band->Height is still the caption height here, so the numbers sit directly below the
        // captions.
        memo->Top = band->Height;
        memo->Width = leaves[i]->width;
        memo->Height = numberHeight;
      }
      band->Height += numberHeight;
    }
  }

  // Creates one MasterData band with a single row of cells, one per leaf, each as tall as the
  // band.
  void LoadTableData(const QJsonObject& d, const std::vector<Column*>& leaves, const StyleSpec& tableStyle,
                     const QString& where) {
    CheckKeys(d, {"name", "dataset", "rows", "height"}, true, where);
    const StyleSpec style = ReadStyle(d, tableStyle, where);
    // The static_cast holds because NewBand creates a TfrxMasterData for this kind.
    auto* band = static_cast<TfrxMasterData*>(NewBand(TfrxBandKind::MasterData));
    Claim(*band, Str(d, "name", QString(), where), where);
    band->DataSetName = Str(d, "dataset", QString(), where);
    band->RowCount = int(Num(d, "rows", 0, 0, 1000000, where));
    // Height must be at least 0.5 here, while a plain band may have 0.
    band->Height = Num(d, "height", 5, 0.5, kMaxMm, where);
    band->Stretched = true;
    for (Column* c : leaves) {
      StyleSpec s = Part(*c, "cellStyle", ReadStyle(c->spec, style, c->where));
      // Cells always stretch to the tallest in the row, whatever the style says.
      s.stretch = TfrxStretchMode::smMaxHeight;
      const QString var = Str(c->spec, "var", QString(), c->where);
      // The cell text wins. Otherwise var gives "[var]", and with neither the memo is empty.
      const QString text = c->spec.contains(QLatin1String("cell"))
                               ? Str(c->spec, "cell", QString(), c->where)
                               : (var.isEmpty() ? QString() : u'[' + var + u']');
      TfrxMemoView* memo = NewMemo(*band, s);
      const bool named = c->spec.contains(QLatin1String("name"));
      // An unnamed cell is named after var when that name is free, so the first column with var Q
      // gets the name Q.
      Claim(*memo, named ? Str(c->spec, "name", QString(), c->where) : Derived(var), c->where);
      memo->SetText(text);
      memo->Left = c->left;
      memo->Top = 0;
      memo->Width = c->width;
      memo->Height = band->Height;
    }
  }

  // True if any column at any depth has totalsCaption; that alone decides whether the footer gets
  // two rows.
  static bool HasTotalsCaption(const std::vector<Column>& columns) {
    for (const Column& c : columns)
      if (c.spec.contains(QLatin1String("totalsCaption")) || HasTotalsCaption(c.children)) return true;
    return false;
  }

  // Builds the totals band: captions over captioned groups in the first row, and one total per
  // leaf that has something to show.
  void LoadTableFooter(const QJsonObject& f, std::vector<Column>& columns, const std::vector<Column*>& leaves,
                       const StyleSpec& tableStyle, const QString& where) {
    CheckKeys(f, {"name", "height", "prefix", "first"}, true, where);
    const StyleSpec style = ReadStyle(f, tableStyle, where);
    TfrxBand* band = NewBand(TfrxBandKind::Footer);
    Claim(*band, Str(f, "name", QString(), where), where);
    band->Stretched = true;
    const double rowHeight = Num(f, "height", 5, 0.5, kMaxMm, where);
    const bool twoRows = HasTotalsCaption(columns);
    // With two rows, the captions sit in the first row and the totals under them in the second.
    band->Height = twoRows ? 2 * rowHeight : rowHeight;
    // prefix goes inside the brackets: prefix "S_" with var "Q" gives "[S_Q]".
    const QString prefix = Str(f, "prefix", QString(), where);

    // Captions over the totals of a group ("Средние значения").
    std::set<const Column*> under;
    // Walks every level. under collects the leaves of each group that has a totals caption, and
    // those leaves' totals start one row lower.
    std::function<void(std::vector<Column>&)> groups = [&](std::vector<Column>& level) {
      for (Column& c : level) {
        // A group caption spans its group's width in the top row.
        if (c.spec.contains(QLatin1String("totalsCaption"))) {
          StyleSpec s = ReadStyle(c.spec, style, c.where);
          s.stretch = TfrxStretchMode::smDontStretch;
          TfrxMemoView* memo = NewMemo(*band, s);
          Claim(*memo, Auto(), c.where);
          memo->SetText(Str(c.spec, "totalsCaption", QString(), c.where));
          memo->Left = c.left;
          memo->Top = 0;
          memo->Width = c.width;
          memo->Height = rowHeight;
          std::vector<Column*> inside;
          Leaves(c.children, inside);
          for (Column* leaf : inside) under.insert(leaf);
        }
        groups(c.children);
      }
    };
    groups(columns);

    for (std::size_t i = 0; i < leaves.size(); ++i) {
      Column* c = leaves[i];
      QJsonValue cell;
      // Per leaf the choice is: first (first leaf only), then the column's total, then "[prefix +
      // var]". With none of these the leaf gets no total memo.
      if (i == 0 && f.contains(QLatin1String("first"))) {
        cell = f.value(QLatin1String("first"));
      } else if (c->spec.contains(QLatin1String("total"))) {
        cell = c->spec.value(QLatin1String("total"));
      } else {
        const QString var = Str(c->spec, "var", QString(), c->where);
        if (!var.isEmpty()) cell = u'[' + prefix + var + u']';
      }
      // A JSON null given as first or total also skips the cell.
      if (cell.isNull() || cell.isUndefined()) continue;
      StyleSpec s = Part(*c, "totalStyle", ReadStyle(c->spec, style, c->where));
      s.stretch = TfrxStretchMode::smMaxHeight;
      // With row height 5 and two rows, a leaf under a captioned group gets top 5 and height 5;
      // any other leaf gets top 0 and height 10.
      const double top = under.count(c) ? rowHeight : 0;
      // AddCell accepts a text or an object with text, name, span and style keys, so a total can
      // carry its own style or name.
      TfrxMemoView* memo = AddCell(*band, cell, s, QRectF(c->left, top, c->width, band->Height - top),
                                   c->where + ".total");
      // Set again because an object total's own stretch key, read inside AddCell, would otherwise
      // win.
      memo->StretchMode = TfrxStretchMode::smMaxHeight;
      if (c->spec.contains(QLatin1String("totalName"))) {
        // The name AddCell claimed is released before totalName is claimed, so that name can be
        // used again later.
        names_.erase(memo->Name());
        Claim(*memo, Str(c->spec, "totalName", QString(), c->where), c->where);
      }
    }
  }

  TfrxReport& report_;
  // Set only inside LoadPage; NewBand and Width depend on it.
  TfrxReportPage* page_ = nullptr;
  // Every name claimed so far, across all pages.
  std::set<QString> names_;
  // Last number used by Auto; it only increases.
  int autoName_ = 0;
};

}  // namespace

// Returns null and fills error, when given, on a parse failure, a non-object root or any
// LoadError. On success error is left untouched.
std::unique_ptr<TfrxReport> LoadReportTemplateFromJson(const QByteArray& json, const QString& baseFolder,
                                                       QString* error) {
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  // A valid document whose root is an array also fails here.
  if (!doc.isObject()) {
    if (error)
      *error = doc.isNull() ? QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset)
                            : QStringLiteral("a template is a JSON object");
    return nullptr;
  }
  // The report is built in place and destroyed on failure, so callers never receive a partly built
  // report.
  auto report = std::make_unique<TfrxReport>();
  try {
    Loader(*report).LoadRoot(doc.object(), baseFolder);
  } catch (const LoadError& e) {
    if (error) *error = e.message;
    return nullptr;
  }
  return report;
}

// Includes resolve against the template file's directory.
std::unique_ptr<TfrxReport> LoadReportTemplate(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read %1").arg(path);
    return nullptr;
  }
  QString why;
  auto report = LoadReportTemplateFromJson(file.readAll(), QFileInfo(path).path(), &why);
  // Load errors get the path as a prefix, such as "t.json: pages[0]: unknown key \"x\""; a read
  // failure already names the path.
  if (!report && error) *error = path + QStringLiteral(": ") + why;
  return report;
}

}  // namespace platform
