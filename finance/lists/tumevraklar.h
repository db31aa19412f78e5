#pragma once

#include "framework/forms/minidialog.h"
#include "framework/operations/islemeditor.h"

class QPushButton;

namespace zd {

class TQuery;
class TcxGrid;

// "Tüm Evraklar": every portfolio document of every state, read-only, with its state in
// words and the accounts on both sides of an endorsement, under the bands "Evrak",
// "Ciro Eden" and "Ciro Edilen".
class TtumEvraklarDlg : public TminiDialog, public TIslemEditor {
    Q_OBJECT
public:
    explicit TtumEvraklarDlg(QWidget* parent = nullptr);

    void SetIslemModul(int) override {}

    void cmdEvrakDetayExecute();

    TQuery* evrakQ;
    TcxGrid* evrakGrid;
    QAction* cmdEvrakDetay;
    QPushButton* evrakDetayButton;

protected:
    void FormShow() override;
};

}  // namespace zd
