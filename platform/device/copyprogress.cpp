/*
 * Builds the small window with the file name and percentage bar that CopyDeviceFile shows and
 * updates while its copy thread works.
 */
#include "platform/device/copyprogress.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zd {

TCopyProgressDialog::TCopyProgressDialog(const QString& fileName, QWidget* parent)
    : QDialog(parent), m_label(new QLabel(this)), m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("TCopyProgressDialog"));
    setWindowTitle(QStringLiteral("Dosyalar Kopyalanıyor..."));
    // Closing the window would not stop the copy, so it offers no close button.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    m_label->setText(QStringLiteral("Kopyalanan: ") + QFileInfo(fileName).fileName());
    m_bar->setRange(0, 100);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    setMinimumWidth(320);
}

void TCopyProgressDialog::SetProgress(qint64 copied, qint64 total)
{
    // Multiplying first keeps the fraction: 65536 of 307200 gives 21. An empty file counts as
    // done.
    m_bar->setValue(total > 0 ? int(copied * 100 / total) : 100);
}

}  // namespace zd
