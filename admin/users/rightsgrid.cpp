/*
 * Lays a rights dataset out as one module column and four check boxes that share the field YETKI.
 * AddRightsColumns builds the columns once; ShowModuleNames then rebuilds the module captions on
 * each LayoutReset of the dataset.
 */
#include "admin/users/rightsgrid.h"

#include "framework/commands/stdconst.h"
#include "platform/db/dataset.h"
#include "platform/ui/cxgrid.h"

#include <QObject>
#include <QSet>

namespace zd {

namespace {

struct RightBit {
    int bit;
    const char* caption;
};
// The values are added up in YETKI: 5 is 1 + 4, so "Görebilir" and "Düzeltebilir" are ticked.
constexpr RightBit kRightBits[] = {
    {1, "Görebilir"}, {2, "Kayıt Ekleyebilir"}, {4, "Düzeltebilir"}, {8, "Silebilir"}};

// The captions of the modules the rows hold, a number above the catalogue's included.
void ShowModuleNames(TcxGrid& grid, int moduleColumn)
{
    TDataSet* dataSet = grid.DataSet();
    GridColumn& column = grid.View().columns[moduleColumn];
    column.comboItems.clear();
    const TField* modul = dataSet && dataSet->Active() ? dataSet->FindField(QStringLiteral("MODULID")) : nullptr;
    if (!modul)
        return;
    // One caption per module number, however many rows hold it.
    QSet<int> seen;
    for (int row = 0; row < dataSet->RecordCount(); ++row) {
        const int number = dataSet->RawValueAt(row, modul->Index()).toInt();
        if (!seen.contains(number)) {
            seen.insert(number);
            column.comboItems << TcxImageComboBoxItem{ModulAdi(number, TModulAdiSet::RightsEditor), number, -1};
        }
    }
    grid.LayoutChanged();
}

}  // namespace

void AddRightsColumns(TcxGrid& grid)
{
    GridColumn& module = grid.AddColumn(QStringLiteral("MODULID"), QStringLiteral("Modül Adı"), 200);
    module.editor = GridCellEditor::ImageCombo;
    module.readOnly = true;
    // Taken before the check box columns follow, while the module column is still the last one.
    // The later callback uses this index, since adding columns can invalidate the reference.
    const int moduleColumn = int(grid.View().columns.size()) - 1;
    for (const RightBit& right : kRightBits) {
        GridColumn& column = grid.AddColumn(QStringLiteral("YETKI"), QString::fromUtf8(right.caption), 105);
        column.checkBox = true;
        column.checkBit = right.bit;
    }
    grid.SetShowGroupBox(false);
    grid.LayoutChanged();
    if (TDataSet* dataSet = grid.DataSet())
        QObject::connect(dataSet, &TDataSet::LayoutReset, &grid,
                         [&grid, moduleColumn] { ShowModuleNames(grid, moduleColumn); });
}

}  // namespace zd
