#pragma once

#include "finance/portfolio/siradialog.h"
#include "framework/operations/selectrecords.h"

class QLineEdit;
class QPlainTextEdit;

namespace zd {

// "Senet Bilgileri": one promissory note; an own bond's drawer reads "ŞAHSİ" but may be
// overwritten.
class TsenetBilgi : public TsiraEvrakDialog {
    Q_OBJECT
public:
    explicit TsenetBilgi(QWidget* parent = nullptr);

    void SetSenet(const TSenetBilgisi& senet);
    const TSenetBilgisi& Senet() const { return FSenet; }

    QComboBox* Sehir;
    QLineEdit* VergiDairesi;
    QLineEdit* VergiNo;
    QLineEdit* TCKimlik;
    QPlainTextEdit* Adres1;
    QPlainTextEdit* Adres2;
    QLabel* senetSayisi;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    TSenetBilgisi FSenet;
};

void ShowSenetBilgi(int id, bool sahsi);
bool EditSenetBilgi(TSenetBilgisi& senet, TSiraliEvrak& evraklar, bool showSira);

}  // namespace zd
