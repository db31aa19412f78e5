/*
 * Runs a print job between opening and closing the port the user chose, then reports the result.
 */
#include "handheld/stock/portyazdirma.h"

#include "handheld/core/messagesink.h"
#include "handheld/core/porteditdialog.h"
#include "handheld/core/yaziciport.h"
#include "handheld/core/yazicisayfa.h"

namespace zd {

void PrintOnChosenPort(QWidget* parent, CYaziciPort& yazici, const std::function<void()>& yazdir)
{
    CPortEditDialog portDialog(parent);
    if (RunHandheldDialog(portDialog) != QDialog::Accepted || portDialog.Port().isEmpty())
        return;
    yazici.Open(portDialog.Port());
    yazdir();
    // Closed before the result is shown, so the message does not hold the port.
    yazici.Close();
    ShowPrintResult(yazici);
}

} // namespace zd
