#pragma once

#include "handheld/stock/sayimlistedialog.h"

class QComboBox;

namespace zd {

// "Yükleme İrsaliyesi": goods read from another warehouse into the vehicle; every save is a new
// load note.
class CYuklemeIrsaliyesi : public CSayimListeDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 143;
    static constexpr int kIdCikisDepo = 1001;
    static constexpr int kIdListe = 1005;
    static constexpr int kIdToplam = 1006;
    static constexpr int kIdEkle = 1004;
    static constexpr int kIdSil = 1003;

    explicit CYuklemeIrsaliyesi(QWidget* parent = nullptr);

    // Without a warehouse to load from nothing is written and the dialog stays open.
    void accept() override;

protected:
    QList<SayimSatiri> LoadSatirlar() override { return {}; }
    void Kaydet(const QList<SayimSatiri>& satirlar) override;

private:
    QComboBox* m_cikisDepo;
};

} // namespace zd
