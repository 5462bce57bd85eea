/*
 * Builds the modal About dialog from the build's texts: a white panel holding coloured,
 * word-wrapped labels in a grid, and an OK button that accepts the dialog. The dialog has a fixed
 * size and, each time it is shown, moves to the centre of the primary screen's available area.
 */
#include "app/forms/AboutKelvorM.h"

#include "app/AboutInfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// The global dialog pointer starts null; nothing here creates the dialog or assigns it.
TAboutBox* AboutBox = nullptr;

namespace {

// Each label gets its bold colour from a style sheet and wraps its text, so long build texts stay
// inside the fixed size.
QLabel* ColouredLabel(const QString& text, const char* colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(colour)));
  label->setWordWrap(true);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("О программе"));
  setModal(true);

  auto* panel = new QFrame(this);
  panel->setAutoFillBackground(true);
  panel->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
  const AboutTexts texts = AboutTextsOfBuild();
  // The labels are children of the panel, which under Qt's parent ownership deletes them with
  // itself.
  ProdNameLab = ColouredLabel(texts.Description, "green", panel);
  CompanyLab = ColouredLabel(texts.Company, "navy", panel);
  CompanyLab->setAlignment(Qt::AlignRight | Qt::AlignTop);
  LegalLab = ColouredLabel(texts.Legal, "green", panel);
  VersionLab = ColouredLabel(texts.Version, "green", panel);
  CommentsLab = ColouredLabel(texts.Comments, "green", panel);
  DateOfChange = new QLabel(texts.Build, panel);
  auto* line = new QFrame(panel);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Raised);

  // The company and product rows span all three columns. Row 3 pairs the version caption with the
  // version and build texts, and the stretch on the empty row 6 pushes the filled rows up.
  auto* grid = new QGridLayout(panel);
  grid->addWidget(CompanyLab, 0, 0, 1, 3);
  grid->addWidget(ProdNameLab, 1, 0, 1, 3);
  grid->addWidget(line, 2, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("Версия"), panel), 3, 0);
  grid->addWidget(VersionLab, 3, 1);
  grid->addWidget(DateOfChange, 3, 2);
  grid->addWidget(LegalLab, 4, 0, 1, 3);
  grid->addWidget(CommentsLab, 5, 0, 1, 3);
  grid->setRowStretch(6, 1);

  OKButton = new QPushButton(QStringLiteral("O&K"), this);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel, 1);
  layout->addWidget(OKButton, 0, Qt::AlignHCenter);
  // Fixed at 493 by 332 pixels, so the layout cannot resize the dialog.
  setFixedSize(493, 332);
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Centred on the screen, wherever the main window stands.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The frame geometry includes the title bar, so the whole window is centred, not only its
    // client area.
    QRect box = frameGeometry();
    box.moveCenter(screen->availableGeometry().center());
    move(box.topLeft());
  }
  QDialog::showEvent(event);
}
