#pragma once
// The class library's general exception: a message text and nothing else.

#include <QString>
#include <exception>
#include <string>

namespace platform {

class Exception : public std::exception {
public:
  explicit Exception(QString message)
      : message_(std::move(message)), utf8_(message_.toStdString()) {}

  const QString& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

private:
  QString message_;
  std::string utf8_;
};

}  // namespace platform
