#pragma once

#include <QObject>
#include <QUrl>
#include <vector>

// Stands in for the browser and mail program: QDesktopServices hands it the URLs.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls.push_back(url); }
};
