/*
 * Keeps the JPEG bytes and the decoded pixmap side by side: the bytes go back to the caller
 * unchanged, while the label shows the pixmap at its own size or scaled to the box.
 */
#include "framework/forms/pictureedit.h"

#include <QMouseEvent>

namespace zd {

TPictureEdit::TPictureEdit(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(32, 32);
}

bool TPictureEdit::SetJpeg(const QByteArray& jpeg)
{
    // Decoded into a local first, so bytes and pixmap change together.
    QPixmap picture;
    if (jpeg.isEmpty() || !picture.loadFromData(jpeg, "JPG")) {
        ClearPicture();
        return false;
    }
    m_jpeg = jpeg;
    m_picture = picture;
    ShowPicture();
    return true;
}

void TPictureEdit::ClearPicture()
{
    m_jpeg.clear();
    m_picture = QPixmap();
    clear();
}

void TPictureEdit::SetStretch(bool stretch)
{
    m_stretch = stretch;
    ShowPicture();
}

void TPictureEdit::ShowPicture()
{
    if (m_picture.isNull())
        return;
    // Scales from the full-size m_picture, not from the pixmap on show, so repeated resizes do not
    // blur it.
    setPixmap(m_stretch ? m_picture.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : m_picture);
}

void TPictureEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (!m_readOnly)
        emit DoubleClicked();
}

void TPictureEdit::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_stretch)
        ShowPicture();
}

}  // namespace zd
