/*
 * Keeps pixmaps that are brought to one common size as they are added, so callers can address them
 * by position without measuring each one.
 */
#include "platform/ui/imagelist.h"

#include <QPainter>

namespace zd {

TImageList::TImageList(int width, int height) : m_size(width, height) {}

void TImageList::SetSize(int width, int height)
{
    m_size = QSize(width, height);
    m_images.clear();
}

void TImageList::Clear()
{
    m_images.clear();
}

int TImageList::Add(const QPixmap& picture)
{
    if (picture.size() == m_size) {
        m_images.append(picture);
    } else {
        // A 32x16 picture in a 16x16 list is scaled to 16x8 and drawn at (0, 4) on a transparent
        // sheet. A null picture adds an empty sheet, so the indices of later pictures still line
        // up.
        QPixmap fitted(m_size);
        fitted.fill(Qt::transparent);
        if (!picture.isNull()) {
            const QPixmap scaled =
                picture.scaled(m_size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QPainter painter(&fitted);
            painter.drawPixmap((m_size.width() - scaled.width()) / 2,
                               (m_size.height() - scaled.height()) / 2, scaled);
        }
        m_images.append(fitted);
    }
    return m_images.size() - 1;
}

QPixmap TImageList::Image(int index) const
{
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QPixmap();
}

QIcon TImageList::Icon(int index) const
{
    const QPixmap picture = Image(index);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

}  // namespace zd
