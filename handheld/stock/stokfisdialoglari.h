#pragma once

#include "handheld/stock/sayimlistedialog.h"

namespace zd {

// "Depo Hareket Fişi": the goods loaded into the vehicle; saving makes them the vehicle's stock.
class CDepoHareketDialog : public CSayimListeDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10046;
    static constexpr int kIdListe = 10204;
    static constexpr int kIdToplam = 10152;
    static constexpr int kIdBarkodOku = 10208;
    static constexpr int kIdSatirSil = 10211;

    explicit CDepoHareketDialog(QWidget* parent = nullptr);

protected:
    QList<SayimSatiri> LoadSatirlar() override;
    void Kaydet(const QList<SayimSatiri>& satirlar) override;
};

// "Araç Depo Sayım": a count of the vehicle's stock, at the size of its own template.
class CSayimDialog : public CSayimListeDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10044;
    static constexpr int kIdListe = 10089;
    static constexpr int kIdToplam = 10196;
    static constexpr int kIdBarkodOku = 10093;

    explicit CSayimDialog(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    QList<SayimSatiri> LoadSatirlar() override;
    void Kaydet(const QList<SayimSatiri>& satirlar) override;
};

// "Taleplerim": the products the salesman wants loaded next time, one row per stock.
class CTalepDialog : public CSayimListeDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10058;
    static constexpr int kIdListe = 10204;
    static constexpr int kIdToplam = 10152;
    static constexpr int kIdBarkodOku = 10208;
    static constexpr int kIdSatirSil = 10211;

    explicit CTalepDialog(QWidget* parent = nullptr);

protected:
    QList<SayimSatiri> LoadSatirlar() override;
    void Kaydet(const QList<SayimSatiri>& satirlar) override;
};

} // namespace zd
