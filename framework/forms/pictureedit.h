#pragma once

#include <QByteArray>
#include <QLabel>

namespace zd {

// The picture box of the card editors: holds a JPEG as it is stored in a picture column
// and shows it, stretched to the box or at its own size.
class TPictureEdit : public QLabel {
    Q_OBJECT
public:
    explicit TPictureEdit(QWidget* parent = nullptr);

    // False (and the box cleared) when the bytes are no picture.
    bool SetJpeg(const QByteArray& jpeg);
    const QByteArray& Jpeg() const { return m_jpeg; }
    bool HasPicture() const { return !m_jpeg.isEmpty(); }
    QSize PictureSize() const { return m_picture.size(); }
    void ClearPicture();

    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPicture();

    QByteArray m_jpeg;
    QPixmap m_picture;
    bool m_stretch = false;
    bool m_readOnly = false;
};

}  // namespace zd
