#pragma once

#include "framework/forms/pictureedit.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/verticalgrid.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace zd {

// The pieces the card editors lay out their pages with.

// A control bound to the field, named after it ("ADRES" -> "adresEdit").
template <class Control>
Control* Bound(QWidget* parent, TDataSet* dataSet, const QString& field)
{
    return CreateBoundControl<Control>(parent, dataSet, field.toLower() + QStringLiteral("Edit"), field);
}

// Items of fixed codes bound to the field, named "<field>CB".
inline TcxDBImageComboBox* Choice(QWidget* parent, TDataSet* dataSet, const QString& field,
                                  const QList<std::pair<QString, int>>& items)
{
    auto* box = CreateBoundControl<TcxDBImageComboBox>(parent, dataSet, field.toLower() + QStringLiteral("CB"), field);
    for (const auto& [caption, value] : items)
        box->AddItem(TcxImageComboBoxItem{caption, value, -1});
    return box;
}

// A tab of captioned rows; page receives the tab's widget.
inline QFormLayout* FormPage(QTabWidget* pages, const QString& caption, QWidget** page = nullptr)
{
    auto* widget = new QWidget(pages);
    widget->setObjectName(caption);
    pages->addTab(widget, caption);
    if (page)
        *page = widget;
    return new QFormLayout(widget);
}

using CaptionedControls = QList<std::pair<QString, QWidget*>>;

// Two columns of captioned controls side by side, row by row.
inline void AddTwoColumnRows(QGridLayout* grid, QWidget* parent, const CaptionedControls& left,
                             const CaptionedControls& right)
{
    for (int row = 0; row < qMax(left.size(), right.size()); ++row) {
        if (row < left.size()) {
            grid->addWidget(new QLabel(left[row].first, parent), row, 0);
            grid->addWidget(left[row].second, row, 1);
        }
        if (row < right.size()) {
            grid->addWidget(new QLabel(right[row].first, parent), row, 2);
            grid->addWidget(right[row].second, row, 3);
        }
    }
}

// A tab holding one control that fills it.
inline QWidget* PageWith(QTabWidget* pages, const QString& caption, QWidget* content)
{
    auto* page = new QWidget(pages);
    page->setObjectName(caption);
    auto* layout = new QVBoxLayout(page);
    content->setParent(page);
    layout->addWidget(content);
    pages->addTab(page, caption);
    return page;
}

// Two controls on one row, the second with its caption.
inline QWidget* Pair(QWidget* parent, QWidget* first, const QString& secondCaption, QWidget* second)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first, 1);
    layout->addWidget(new QLabel(secondCaption, row));
    layout->addWidget(second, 1);
    return row;
}

using GridColumns = QList<std::tuple<const char*, const char*, int>>;

// The columns (field, caption, width) appended to the grid.
inline void AddColumnTable(TcxGrid* grid, const GridColumns& columns)
{
    for (const auto& [field, caption, width] : columns)
        grid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
    grid->LayoutChanged();
}

// A read-only grid of the columns (field, caption, width) over the dataset, without group box.
inline TcxGrid* MakeGrid(const char* name, TDataSet* dataSet, const GridColumns& columns)
{
    auto* grid = new TcxGrid;
    grid->setObjectName(QLatin1String(name));
    grid->SetDataSet(dataSet);
    AddColumnTable(grid, columns);
    grid->SetShowGroupBox(false);
    return grid;
}

// The picture tab: a picture loaded by a double click on it.
inline TPictureEdit* AddPicturePage(QTabWidget* pages, const QString& objectName)
{
    auto* picture = new TPictureEdit;
    picture->setObjectName(objectName);
    picture->setText(QStringLiteral("Resim Yüklemek İçin Çift Tıklayın"));
    picture->setAlignment(Qt::AlignCenter);
    PageWith(pages, QStringLiteral("Resim"), picture);
    return picture;
}

// "Özel Kodlar": the codes KOD1 to KOD5 in combo boxes, captioned "1. Özel Kod" to "5. Özel Kod".
inline QList<TcxDBComboBox*> AddCodeComboPage(QTabWidget* pages, TDataSet* dataSet)
{
    QWidget* page = nullptr;
    QFormLayout* rows = FormPage(pages, QStringLiteral("Özel Kodlar"), &page);
    QList<TcxDBComboBox*> boxes;
    for (int i = 1; i <= 5; ++i) {
        boxes << Bound<TcxDBComboBox>(page, dataSet, QStringLiteral("KOD%1").arg(i));
        rows->addRow(QStringLiteral("%1. Özel Kod").arg(i), boxes.last());
    }
    return boxes;
}

// "Uyarılar": the warning the pickers show when the card is chosen, and its remark.
inline void AddWarningsPage(QTabWidget* pages, TDataSet* dataSet)
{
    QWidget* page = nullptr;
    QFormLayout* rows = FormPage(pages, QStringLiteral("Uyarılar"), &page);
    rows->addRow(QStringLiteral("İşlemde Uyar"), Bound<TcxDBMemo>(page, dataSet, QStringLiteral("ISLEMUYARISI")));
    rows->addRow(QStringLiteral("Açıklama"), Bound<TcxDBMemo>(page, dataSet, QStringLiteral("UYARIACIKLAMA")));
}

// The tabs every card ends with: user fields, the user table and the attached documents.
struct RecordPageGrids {
    TcxVerticalGrid* userFields;
    TcxGrid* userTable;
    TcxGrid* attachments;
};

inline RecordPageGrids AddRecordPages(QTabWidget* pages)
{
    RecordPageGrids grids{new TcxVerticalGrid, new TcxGrid, new TcxGrid};
    grids.userFields->setObjectName(QStringLiteral("userFieldGrid"));
    PageWith(pages, QStringLiteral("Kullanıcı Tanımlı Alanlar"), grids.userFields);
    grids.userTable->setObjectName(QStringLiteral("userTableGrid"));
    PageWith(pages, QStringLiteral("Kullanıcı Tanımlı Tablolar"), grids.userTable);
    grids.attachments->setObjectName(QStringLiteral("belgeGrid"));
    PageWith(pages, QStringLiteral("Ekli Belgeler"), grids.attachments);
    return grids;
}

}  // namespace zd
