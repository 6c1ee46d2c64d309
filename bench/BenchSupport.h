#pragma once
#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <vector>

// A memory figure of the process in MiB ("VmRSS:", "VmHWM:"), from /proc (Linux); -1
// where it cannot be read.
inline double statusMb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// The process's resident memory in MiB now, and the most it has held so far.
inline double residentMb()
{
    return statusMb("VmRSS:");
}
inline double peakResidentMb()
{
    return statusMb("VmHWM:");
}

// The p-quantile (0..1) of the values, interpolated between neighbours.
inline double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const double rank = p * double(v.size() - 1);
    const auto lo = std::size_t(rank);
    const std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (rank - double(lo));
}
