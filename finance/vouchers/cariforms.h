#pragma once

#include "finance/vouchers/finansbase.h"

namespace zd {

// The vouchers of an account: each binds its kind and tables in the constructor, offers its
// kinds of line through the payment kind chooser, moves the account's balance by the kind's
// sign and writes its documents and their states in the save.

class TcariGirisForm : public TfinansBaseForm {
    Q_OBJECT
public:
    explicit TcariGirisForm(QWidget* parent = nullptr);
    int GetModulNo() override;
    bool AddFinansLine() override;
    void SaveLineDocuments() override;
    void PostDocument() override;
    void ReverseDocument() override;
};

class TcariCikisForm : public TfinansBaseForm {
    Q_OBJECT
public:
    explicit TcariCikisForm(QWidget* parent = nullptr);
    int GetModulNo() override;
    bool AddFinansLine() override;
    void SaveLineDocuments() override;
    void PostDocument() override;
    void ReverseDocument() override;
};

class TtahsilatIadeFrm : public TfinansBaseForm {
    Q_OBJECT
public:
    explicit TtahsilatIadeFrm(QWidget* parent = nullptr);
    int GetModulNo() override;
    bool AddFinansLine() override;
    void SaveLineDocuments() override;
    void PostDocument() override;
    void ReverseDocument() override;
};

// The settlements work without an account and move no balance.
class TtahsilatTahsilFrm : public TfinansBaseForm {
    Q_OBJECT
public:
    explicit TtahsilatTahsilFrm(QWidget* parent = nullptr);
    int GetModulNo() override;
    bool AddFinansLine() override;
    void SaveLineDocuments() override;
    void PostDocument() override;
    void ReverseDocument() override;
    // An open instalment of a collection voucher, not on this voucher yet, as a line.
    void SelectPortfolioInstalment();

private:
    // The instalments of the added lines must still be open and those of the removed ones
    // collected by this voucher, else the save is refused before anything is written.
    void CheckInstalments();
    void MoveInstalments();
};

class TodemeTahsilatFrm : public TfinansBaseForm {
    Q_OBJECT
public:
    explicit TodemeTahsilatFrm(QWidget* parent = nullptr);
    int GetModulNo() override;
    bool AddFinansLine() override;
    void SaveLineDocuments() override;
    void PostDocument() override;
    void ReverseDocument() override;
};

class TodemeIadeFrm : public TfinansBaseForm {
    Q_OBJECT
public:
    explicit TodemeIadeFrm(QWidget* parent = nullptr);
    int GetModulNo() override;
    bool AddFinansLine() override;
    void SaveLineDocuments() override;
    void PostDocument() override;
    void ReverseDocument() override;
};

// The launchers: KARTNO of a stored voucher or -1, the account (empty: the voucher's own);
// true when the window closed saved.
bool EditCariGiris(int id, const TSelectCari& cari);
bool EditCariCikis(int id, const TSelectCari& cari);
bool EditTahsilatTahsil(int id, const TSelectCari& cari);
bool EditTahsilatIade(int id, const TSelectCari& cari);
bool EditOdemeTahsilat(int id, const TSelectCari& cari);
bool EditOdemeIade(int id, const TSelectCari& cari);

}  // namespace zd
