#pragma once

#include "framework/forms/minidialog.h"

namespace zd {

class TQuery;

// "Hesap Ekstresi": every movement of one account with its running balance; the document
// behind a movement is opened or cancelled from here, and the statement read again after.
class TcariKartEkstreFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TcariKartEkstreFrm(QWidget* parent = nullptr);

    int KartNo() const { return FKartNo; }
    void SetKartNo(int kartNo) { FKartNo = kartNo; }
    const QString& FirmaAdi() const { return FFirmaAdi; }
    void SetFirmaAdi(const QString& firmaAdi) { FFirmaAdi = firmaAdi; }

    // The statement from the first movement, with its running balance.
    void OpenStatement();
    // "Belge Detayları" and "Belge İptal" on the focused movement; the statement is read
    // again when the document operation reports a change.
    void BelgeDetaylari();
    void BelgeIptal();

    TQuery* ekstreQ;
    TcxGrid* ekstreGrid;
    QAction* cmdBelgeDetaylari;
    QAction* cmdBelgeIptal;
    QPushButton* raporlarBtn;
    QPushButton* sablonlarBtn;
    QMenu* hareketlerMenu;

protected:
    void FormShow() override;
    // The movements load once the window is on screen, in place of restoring its position.
    void WMRestorePosition(int tag) override;

private:
    int Value(const QString& field) const;

    int FKartNo = 0;
    QString FFirmaAdi;
};

// Shows the statement of the account modally.
void ShowCariKartEkstre(int kartNo, const QString& firmaAdi);

}  // namespace zd
