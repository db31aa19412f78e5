/*
 * Fills the shared portfolio frame for the company's own documents, adding the bank columns that
 * the query joins in. The constructor fixes the columns; caption and SQL wait for FormShow,
 * because FPortfoyType is set after construction.
 */
#include "finance/lists/sahsievraklar.h"

#include "framework/data/basetable.h"
#include "platform/ui/cxgrid.h"

namespace zd {

TsahsiEvraklarFrm::TsahsiEvraklarFrm(QWidget* parent) : TportfoyListBase(parent)
{
    setObjectName(QStringLiteral("TsahsiEvraklarFrm"));
    AddColumns({{"EvrakTipi", "Evrak", 90},
                {"BANKAKODU", "Banka Kodu", 80},
                {"BANKAADI", "Banka Adı", 140},
                {"PORTFOYNO", "Portföy No", 100},
                {"FIRMAKODU", "Firma Kodu", 80},
                {"FIRMAADI", "Firma Adı", 150},
                {"FIRMAUNVANI", "Firma Ünvanı", 160},
                {"TARIH", "Tarih", 86},
                {"VADE", "Vade", 86},
                {"VADEAY", "Vade Ay", 70},
                {"VADEYIL", "Vade Yıl", 60},
                {"TUTARI", "Tutarı", 100},
                {"PARABIRIMI", "P.B.", 40}},
               QStringLiteral("#,#0 Adet"), QStringLiteral("#,#0.#0"));
    // Hidden rather than left out, so the columns stay part of the grid. They are looked up by
    // name, which works only after AddColumns has created them.
    for (const char* hidden : {"BANKAKODU", "FIRMAKODU", "FIRMAUNVANI"})
        miniGrid->View().columns[miniGrid->ColumnIndex(QLatin1String(hidden))].visible = false;
    miniGrid->LayoutChanged();
}

void TsahsiEvraklarFrm::FormShow()
{
    OpenList(SahsiEvrakKind(FPortfoyType).caption, SahsiEvraklarSQL(*Table(), FPortfoyType));
}

}  // namespace zd
