#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QSize>

namespace zd {

// A list of same-sized pictures addressed by number, as the windows' command, skin and
// navigator images are.
class TImageList {
public:
    explicit TImageList(int width = 16, int height = 16);

    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    // A new size empties the list: its pictures were fitted to the old one.
    void SetSize(int width, int height);

    int Count() const { return m_images.size(); }
    void Clear();
    // Appends the picture fitted (aspect kept, centred) to the list's size; the new index.
    int Add(const QPixmap& picture);

    // An empty picture or icon for a number outside the list.
    QPixmap Image(int index) const;
    QIcon Icon(int index) const;

private:
    QSize m_size;
    QList<QPixmap> m_images;
};

}  // namespace zd
