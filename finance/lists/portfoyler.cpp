/*
 * Fills the shared portfolio frame for received documents: the constructor lays out the columns,
 * and FormShow takes caption, condition and toolbar from the kind of FPortfoyType.
 */
#include "finance/lists/portfoyler.h"

#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QToolBar>

namespace zd {

TportfoylerFrm::TportfoylerFrm(QWidget* parent) : TportfoyListBase(parent)
{
    setObjectName(QStringLiteral("TportfoylerFrm"));
    AddColumns({{"EvrakTipi", "Evrak", 80},
                {"PORTFOYNO", "Portföy No", 100},
                {"FIRMAKODU", "Firma Kodu", 80},
                {"FIRMAADI", "Firma Adı", 150},
                {"FIRMAUNVANI", "Firma Ünvanı", 160},
                {"TARIH", "Giriş Tarihi", 86},
                {"VADE", "Vade", 86},
                {"VADEAY", "Vade Ay", 70},
                {"VADEYIL", "Vade Yıl", 60},
                {"TUTARI", "Tutarı", 100},
                {"PARABIRIMI", "P.B.", 40}},
               QStringLiteral("# Adet"), QStringLiteral("#,#0"));
}

TportfoylerFrm::~TportfoylerFrm()
{
    // Closes the query while the window's members and base parts still exist, since those are
    // destroyed after this body.
    mainQ->Close();
}

void TportfoylerFrm::FormShow()
{
    const TPortfoyKind kind = PortfoyKind(FPortfoyType);
    OpenList(kind.caption, PortfoyListSQL(FPortfoyType));
    // Set after OpenList, which runs the base show, so the kind has the last word: instalments and
    // receipts have no toolbar.
    mainBCommands->setVisible(kind.toolbar);
    for (QAction* action : {cmdSonraki, cmdOnceki})
        HideAction(action);
}

}  // namespace zd
