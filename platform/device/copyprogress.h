#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace zd {

// The window a device copy runs under: "Dosyalar Kopyalanıyor...", "Kopyalanan: " with
// the file and a bar.
class TCopyProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCopyProgressDialog(const QString& fileName, QWidget* parent = nullptr);
    void SetProgress(qint64 copied, qint64 total);

private:
    QLabel* m_label;
    QProgressBar* m_bar;
};

}  // namespace zd
