#include "CubukGrafik.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>

#include <algorithm>

CubukGrafik::CubukGrafik(const QString &baslik, QWidget *parent) : QChartView(parent), m_baslik(baslik)
{
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(170);
    doldur({}, {});
}

void CubukGrafik::doldur(const QStringList &etiketler, const QList<double> &degerler)
{
    m_degerler = degerler;
    auto *grafik = new QChart;
    grafik->setTitle(m_baslik);
    grafik->legend()->hide();
    grafik->setMargins(QMargins(2, 2, 2, 2));
    auto *kume = new QBarSet(m_baslik);
    kume->setColor(QColor(220, 90, 70));
    for (double d : degerler)
        *kume << d;
    auto *seri = new QBarSeries;
    seri->append(kume);
    grafik->addSeries(seri);
    auto *x = new QBarCategoryAxis;
    x->append(etiketler);
    // Many bars leave each label too little width: upright they stay readable.
    if (etiketler.size() > 8)
        x->setLabelsAngle(-90);
    grafik->addAxis(x, Qt::AlignBottom);
    seri->attachAxis(x);
    auto *y = new QValueAxis;
    const double enBuyuk = degerler.isEmpty() ? 0 : *std::max_element(degerler.begin(), degerler.end());
    const double enKucuk = degerler.isEmpty() ? 0 : *std::min_element(degerler.begin(), degerler.end());
    y->setRange(std::min(0.0, enKucuk), enBuyuk > 0 ? enBuyuk * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->applyNiceNumbers();
    // An empty chart would number its axis 0, 0, 1, 1 from the placeholder range.
    y->setLabelsVisible(!degerler.isEmpty());
    grafik->addAxis(y, Qt::AlignLeft);
    seri->attachAxis(y);
    QChart *eski = chart();
    setChart(grafik);
    delete eski;
}
