#pragma once
#include <QChartView>
#include <QList>
#include <QStringList>

// A small bar chart of a grid's figures: one bar per label, amounts on the value axis in
// the grids' number format. It is filled from the rows the grid shows, never on its own.
class CubukGrafik : public QChartView
{
    Q_OBJECT
public:
    explicit CubukGrafik(const QString &baslik, QWidget *parent = nullptr);

    void doldur(const QStringList &etiketler, const QList<double> &degerler);
    const QList<double> &degerler() const { return m_degerler; }

private:
    QString m_baslik;
    QList<double> m_degerler;
};
