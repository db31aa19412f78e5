/*
 * Builds a captioned warehouse list by filling the caller's combo box and placing it in a new row
 * widget.
 */
#include "handheld/stock/depokutusu.h"

#include "handheld/stock/stokfisleri.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace zd {

QWidget* CreateDepoKutusu(QComboBox* combo, const QString& caption, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(new QLabel(caption, row));
    // From here the row owns the combo and deletes it with itself.
    combo->setParent(row);
    combo->addItems(DigerDepolar());
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    layout->addWidget(combo, 1);
    return row;
}

} // namespace zd
