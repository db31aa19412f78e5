#pragma once

#include "framework/forms/minidialog.h"

#include <QString>
#include <QStringList>

class QLabel;

namespace zd {

class TBaseDataModule;
class TBaseTable;
class TQuery;
class TcxButtonEdit;

// The barcodes of the live stock cards with name and first sale price, in the server's
// order; the server's form of the null function comes from the table builder.
QStringList StokListesiSQL(const TBaseTable& table);
// One line of 76 characters: barcode 13, a blank, name 50, a blank, price 11 ("0.00",
// right-aligned); longer texts keep their first characters.
QString StokListesiLine(const QString& barkod, const QString& cinsi, double fiyat);
QStringList StokListesiLines(TQuery& query);
// Reads every row before the file is written; false after the failure was shown.
bool WriteStokListesi(TBaseDataModule& dm, const TBaseTable& table, const QString& fileName);

// Writes the stock list file for scales, cash registers and label printers. OK is
// enabled once a file is chosen; it writes the file and closes the dialog.
class TstokExportToTextFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TstokExportToTextFrm(QWidget* parent = nullptr);

    void fNamePropertiesButtonClick();

    QLabel* Label1;
    TcxButtonEdit* fName;

protected:
    void cmdOKExecute() override;
};

void ShowStokExportToText();

}  // namespace zd
