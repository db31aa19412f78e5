#pragma once

#include "finance/lists/finanslistsql.h"
#include "framework/forms/minilistform.h"
#include "framework/operations/islemeditor.h"

namespace zd {

class TDataSet;

// The due month's name (VADEAY) and year (VADEYIL) of every fetched row from its VADE,
// written into the rows only, for grouping.
void FillDueMonths(TDataSet& rows);

// The frame of the two portfolio lists over TUMEVRAKLAR: read-only rows of one
// TPortfoyType, the due month and year filled after each fetch, "Evrak Detayları" on the
// row's document.
class TportfoyListBase : public TbaseMiniListForm, public TIslemEditor {
    Q_OBJECT
public:
    explicit TportfoyListBase(QWidget* parent = nullptr);

    void SetIslemModul(int modul) override { SetModulID(modul); }
    void SetIslemListe(int kind) override { FPortfoyType = TPortfoyType(kind); }

    void cmdEvrakDetayExecute();

    TPortfoyType FPortfoyType = ptAll;
    QAction* cmdEvrakDetay;

protected:
    void AddColumns(const QList<TListColumn>& columns, const QString& countFormat, const QString& groupFormat);
    // The frame's show: the caption, the query opened.
    void OpenList(const QString& caption, const QString& sql);
};

}  // namespace zd
