#ifndef TOOLLANGUAGE_H
#define TOOLLANGUAGE_H

#include <QString>

class QTranslator;

// The command-line tools speak the language of the locale's messages
// (LC_ALL, else LC_MESSAGES, else LANG): Chinese for a Chinese locale, else
// English, from the pages' catalogs compiled into them.
namespace ToolLanguage {

// "zh_CN" or "en".
QString ofEnvironment();
// Loads the catalog of that language into `translator` and installs it;
// false when the tool was built without the catalogs (it speaks Chinese).
bool install(QTranslator &translator);

// Where the event database is looked for, and how to point elsewhere, as
// a line for an error: the demo host's own file is named when it is there.
QString whereToLook(const QString &tried);

} // namespace ToolLanguage

#endif
