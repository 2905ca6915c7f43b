#ifndef HOSTKEYBOARD_H
#define HOSTKEYBOARD_H

class QQmlEngine;

// Qt Virtual Keyboard in the host window, with the pages' own layouts
// (English, Chinese pinyin on libpinyin). A device whose shell brings its
// own input method sets QT_IM_MODULE, and the host then shows no keyboard.
namespace HostKeyboard {

// Before the application object exists: chooses Qt's virtual keyboard as
// the input method unless another is set, and points it at the layouts.
void prepare();
// Whether the window hosts the keyboard panel (Qt's keyboard is the input method).
bool hosted();
// The QML side: the pinyin engine type (Reminder.Input 1.0) and the
// context property hostKeyboard the window's panel loader reads.
void publish(QQmlEngine *engine);

} // namespace HostKeyboard

#endif
