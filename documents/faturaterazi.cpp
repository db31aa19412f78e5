/*
 * Reads a weight from the scale and puts it into the quantity field of the current line, which is
 * left in edit, unposted.
 */
#include "documents/faturabaseform.h"
#include "documents/teraziagirlik.h"
#include "platform/db/query.h"

#include <QAction>

// The line-item editor's use of the scale.
namespace zd {

void TFaturaBaseForm::cmdTerazidenAlExecute()
{
    if (detayQ->ReadOnly() || !detayQ->Active() || detayQ->RecordCount() == 0)
        return;
    double weight = 0;
    if (!ReadTeraziAgirlik(weight))
        return;
    // A line already in edit or insert goes on as it is.
    if (detayQ->State() == dsBrowse)
        detayQ->Edit();
    Detay(FMiktarFieldName).SetValue(weight);
}

void TFaturaBaseForm::MiktarButtonClick(int buttonIndex)
{
    if (buttonIndex == 1)
        cmdTerazidenAl->trigger();
}

}  // namespace zd
