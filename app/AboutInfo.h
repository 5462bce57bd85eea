#pragma once
// The texts of the About box, from the build (the fields a version resource
// would hold): description, maker, legal notice, version, comment and the
// build caption.

#include <QString>

struct AboutTexts {
  QString Description;  // ProdNameLab
  QString Company;      // CompanyLab
  QString Legal;        // the legal-notice label
  QString Version;      // VersionLab: four numbers
  QString Comments;     // CommentsLab
  QString Build;        // DateOfChange: "(" + internal name + ")"
};

AboutTexts AboutTextsOfBuild();
