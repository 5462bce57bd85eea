#pragma once
// The application object's services that the program relies on: its title
// and the standard handling of an exception that escaped an event handler.

#include <QString>

#include <exception>
#include <functional>

namespace platform {

void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// The application's hint line: progress notes of long operations. The main
// window shows it in its status bar through the hook; without a hook the
// text is only kept.
void SetApplicationHint(const QString& hint);
QString ApplicationHint();
// Called with every new hint; an empty function removes the hook.
void SetApplicationHintHook(std::function<void(const QString&)> hook);

// The text an exception shows: its message, with a full stop added when the
// message ends in a letter or digit (as the class library does).
QString ExceptionBoxText(const QString& message);

// Shows the exception in an error box captioned with the application title;
// the caller goes on (the message loop keeps running).
void HandleException(const std::exception& e);
// The same for the exception being handled; call only inside a catch block.
void HandleCurrentException();

}  // namespace platform
