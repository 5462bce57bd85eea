/*
 * Fills the About box's texts from the build's constants, taking the version and build captions
 * from shared helpers.
 */
#include "app/AboutInfo.h"

#include "BuildInfo.h"
#include "common/Uses.h"

AboutTexts AboutTextsOfBuild() {
  AboutTexts t;
  t.Description = QStringLiteral(KELVOR_FILE_DESCRIPTION);
  t.Company = QStringLiteral(KELVOR_COMPANY_NAME);
  t.Legal = QStringLiteral(KELVOR_LEGAL_COPYRIGHT);
  t.Version = VersionCaption();
  t.Comments = QStringLiteral(KELVOR_COMMENTS);
  t.Build = BuildCaption();
  return t;
}
