#pragma once

#include "admin/counts/countdialog.h"

class QCheckBox;
class QComboBox;

namespace zd {

// The stock count: a count file of barcodes and quantities against the book stock of one
// warehouse at the count moment; "Kaydet" posts the differences into TBLSAYIM.
class TsayimFisiDlg : public TcountDialog {
    Q_OBJECT
public:
    explicit TsayimFisiDlg(QWidget* parent = nullptr);

    QComboBox* depoLB;
    QCheckBox* cbSayimStok;
    TQuery depoQ;

    // Reads the count file into the work table; nothing for a file that does not exist.
    void LoadFile(const QString& fileName);
    // The chosen warehouse's KARTNO; 1 when none is chosen.
    int Depo() const;

protected:
    void cmdOKExecute() override;

private:
    void fNameButtonClick();
};

}  // namespace zd
