#pragma once

#include "framework/forms/baseeditdialog.h"
#include "masterdata/prices/protokol.h"

class QTabWidget;

namespace zd {

class TcxDBDateEdit;
class TcxDBMemo;
class TcxDBTextEdit;

// "Protokol Bilgileri": one protocol with the accounts it applies to, its stock rules and
// its campaigns, edited in copies of this window's own. Saving stores the protocol again
// under a new ID with its lines, in the editor's one transaction.
class TprotokolEditDlg : public TbaseEditDialog {
    Q_OBJECT
public:
    explicit TprotokolEditDlg(QWidget* parent = nullptr);

    TProtokolType FTip = ptSatis;

    TcxDBTextEdit* kodEdit;
    TcxDBTextEdit* protokolAdiEdit;
    TcxDBDateEdit* baslamaEdit;
    TcxDBDateEdit* bitisEdit;
    TcxDBMemo* aciklamaMemo;
    QTabWidget* pages;
    TcxGrid* cariGrid;
    TcxGrid* stokGrid;
    TcxGrid* kampanyaGrid;
    TQuery* cariQ;
    TQuery* stokQ;
    TQuery* kampanyaQ;
    TQuery* stokListQ;

    void SetEditMode(bool editable) override;

protected:
    void CreateEditTempTable() override;
    bool CheckRecord() override;
    void SaveRecord() override;

private:
    // One copy of a stored table: its rows of the protocol, the columns written back.
    struct Kopya {
        QString tablo;
        QString geciciAd;
        TQuery* query = nullptr;
        QStringList kolonlar;  // every column but ID and PROTOKOLID
    };
    void Kopyala(Kopya& kopya, const QString& kosul, int protokolId);
    void PostAll();

    Kopya FBaslik;
    QList<Kopya> FSatirlar;
};

}  // namespace zd
