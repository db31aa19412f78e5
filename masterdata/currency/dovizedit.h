#pragma once

#include "framework/forms/baseeditdialog.h"

namespace zd {

class TcxDBTextEdit;

// "Döviz Bilgileri": one currency card; it can be saved only with a symbol.
class TDovizEditForm : public TbaseEditDialog {
    Q_OBJECT
public:
    explicit TDovizEditForm(QWidget* parent = nullptr);

    TcxDBTextEdit* sembolEdit;
    TcxDBTextEdit* ulkeEdit;
    TcxDBTextEdit* aciklamaEdit;
    TcxDBTextEdit* kartNoEdit;

protected:
    // The card number stays read only in every mode.
    void SetComponentEditMode(QObject* component, bool editable) override;

private:
    void UpdateSaveButtons();
};

}  // namespace zd
