/*
 * Draws and edits the grid cells whose column editor is Combo, Picture or Memo. ColumnKindData
 * answers the display roles, taking its text from ColumnKindText and its pixmap from
 * ScaledPicture. For editing, CreateColumnKindEditor builds the widget, SetColumnKindEditorData
 * fills it and ColumnKindEditorValue reads it back; the last two tell the kinds apart by the
 * widget's class, since they are not given the column.
 */
#include "platform/ui/gridcolumnkinds.h"

#include <QComboBox>
#include <QPixmap>
#include <QPlainTextEdit>

namespace zd {

namespace {

constexpr int kPictureMargin = 4;

// A long text in one row: its line breaks shown as spaces.
QString OneLine(const QString& text)
{
    QString line = text;
    // The pair goes first, so that "a\r\nb" becomes "a b" with one space and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

}  // namespace

bool IsOwnColumnKind(const GridColumn& column)
{
    return column.editor == GridCellEditor::Combo || column.editor == GridCellEditor::Picture
           || column.editor == GridCellEditor::Memo;
}

QPixmap ScaledPicture(const QVariant& bytes, const QSize& box)
{
    QPixmap picture;
    // Null bytes, bytes that don't decode and an empty box all end in a null pixmap. A 200x100
    // picture in a 100x20 box comes out as 40x20.
    if (bytes.isNull() || !picture.loadFromData(bytes.toByteArray()) || box.width() <= 0 || box.height() <= 0)
        return QPixmap();
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString ColumnKindText(const GridColumn& column, const QVariant& value)
{
    if (column.editor == GridCellEditor::Picture || value.isNull())
        return QString();
    return column.editor == GridCellEditor::Memo ? OneLine(value.toString()) : value.toString();
}

bool ColumnKindData(const GridColumn& column, const QVariant& value, int role, QVariant* result)
{
    // True means the role is answered here, even when the result is an invalid QVariant, as for
    // the decoration of a Combo cell.
    switch (role) {
    case Qt::DisplayRole:
        *result = ColumnKindText(column, value);
        return true;
    case Qt::DecorationRole:
        if (column.editor == GridCellEditor::Picture) {
            const QPixmap picture = ScaledPicture(value, QSize(column.width - kPictureMargin, column.pictureHeight));
            *result = picture.isNull() ? QVariant() : QVariant(picture);
        } else {
            *result = QVariant();
        }
        return true;
    case Qt::SizeHintRole:
        *result = column.editor == GridCellEditor::Picture ? QVariant(QSize(-1, column.pictureHeight + kPictureMargin)) : QVariant();
        return true;
    // Pictures are centred; the other kinds keep the horizontal part of the column's alignment.
    // The vertical part is replaced by centring.
    case Qt::TextAlignmentRole:
        *result = QVariant::fromValue((column.editor == GridCellEditor::Picture ? Qt::AlignHCenter
                                                                                 : (column.alignment & Qt::AlignHorizontal_Mask))
                                      | Qt::AlignVCenter);
        return true;
    default:
        return false;
    }
}

bool ColumnKindEditable(const GridColumn& column)
{
    return column.editor != GridCellEditor::Picture;
}

QWidget* CreateColumnKindEditor(const GridColumn& column, QWidget* parent)
{
    if (column.editor == GridCellEditor::Combo) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(column.comboEditable);
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const TcxImageComboBoxItem& item : column.comboItems)
            combo->addItem(item.Description);
        return combo;
    }
    if (column.editor == GridCellEditor::Memo) {
        auto* memo = new QPlainTextEdit(parent);
        memo->setObjectName(QStringLiteral("qt_gridmemo"));
        memo->setTabChangesFocus(true);
        return memo;
    }
    return nullptr;
}

void SetColumnKindEditorData(QWidget* editor, const QVariant& value)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A text not in the list gives index -1, which selects nothing; an editable combo then
        // still shows the stored text through setEditText.
        combo->setCurrentIndex(combo->findText(value.toString()));
        if (combo->isEditable())
            combo->setEditText(value.toString());
    }
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
        memo->setPlainText(value.toString());
}

QVariant ColumnKindEditorValue(QWidget* editor)
{
    // With no item chosen and no text typed the result is invalid, which the cell delegate takes
    // as "keep the stored value". An emptied memo differs: its empty text is valid and gets
    // stored.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentIndex() >= 0 || (combo->isEditable() && !combo->currentText().isEmpty())
                   ? QVariant(combo->currentText())
                   : QVariant();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
        return memo->toPlainText();
    return QVariant();
}

}  // namespace zd
