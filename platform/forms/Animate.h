#pragma once
// TAnimate: the reading window's busy animation. Qt plays no AVI clips, so
// the clip's file only switches the animation on: with a file set, Play runs
// a busy indicator of our own until Stop; without one, both do nothing.

#include <QString>
#include <QWidget>

class QTimer;

namespace platform {

class TAnimate : public QWidget {
  Q_OBJECT

public:
  explicit TAnimate(QWidget* parent = nullptr);

  // The clip; empty (or a file that does not exist) leaves the animation off.
  void SetFileName(const QString& path);
  const QString& FileName() const { return file_name_; }
  bool HasFile() const { return !file_name_.isEmpty(); }

  void Play();
  void Stop();
  bool Active() const { return active_; }

  QSize sizeHint() const override { return {40, 40}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString file_name_;
  bool active_ = false;
  int frame_ = 0;
  QTimer* timer_;
};

}  // namespace platform
