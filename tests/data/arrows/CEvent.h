// Beside the refused CEvent.cpp: the header of a value that includes only Qt.
#include <QObject>
