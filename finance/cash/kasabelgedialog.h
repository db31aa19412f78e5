#pragma once

#include "finance/cash/kasasql.h"
#include "framework/forms/minidialog.h"

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLineEdit;

namespace zd {

class TQuery;
class TcxCalcEdit;

// The dialog of an amount entered against a cash box: date, cash box, kind of movement,
// amount, currency and description, in that order; the descendant adds its own rows. The
// lists start at their first rows, the currency at the local one, the date at today.
class TkasaBelgeDialog : public TminiDialog {
    Q_OBJECT
public:
    explicit TkasaBelgeDialog(QWidget* parent = nullptr);

    int FID = -1;

    QDateEdit* tarih;
    QComboBox* kasaCB;
    QComboBox* islemCB;
    TcxCalcEdit* tutar;
    QComboBox* PBCB;
    QLineEdit* aciklama;
    TQuery* islemQ;
    TQuery* kasaQ;
    TQuery* DovizQ;

protected:
    void FormShow() override;
    void ShowBelge(const TKasaBelge& belge);
    void ReadBelge(TKasaBelge& belge) const;
    // The one "Tamam" of the dialog follows the amount: enabled exactly when it is not 0.
    void tutarPropertiesEditValueChanged();
    void SetOkEnabled(bool enabled);

    QFormLayout* FRows;
};

}  // namespace zd
