#pragma once

#include "sample/wordlists.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>

// Dice of a fixed seed: the same seed makes the same registers and bills again.
class Dice
{
public:
    explicit Dice(quint64 seed) : engine(seed) {}
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    double real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(engine); }
    bool chance(double p) { return real(0, 1) < p; }
    template <typename T, std::size_t N> const T &pick(const T (&list)[N]) { return list[between(0, int(N) - 1)]; }
    // A symptom customers report for an item of `type` (a cust_type), or empty when
    // the type has none: cars get car symptoms.
    QString symptom(const QString &type)
    {
        for (const words::Symptoms &symptoms : words::SymptomsByType)
            if (QString::fromUtf8(symptoms.type) == type)
                return QString::fromUtf8(symptoms.list[between(0, symptoms.count - 1)]);
        return {};
    }
    // An index in [0, count) where low indices come up more often (regular customers).
    int skewed(int count) { return std::min(count - 1, int(std::pow(real(0, 1), 1.6) * count)); }

private:
    std::mt19937_64 engine;
};

// The values of register rows (people, companies, addresses, telephone numbers,
// registration plates) drawn from the Thai word lists.
class RegisterRows
{
public:
    explicit RegisterRows(Dice &dice) : dice(dice) {}

    // "สมชาย ใจดี", sometimes with a title; now and then a company (unless people only).
    QString personName(bool companies = true);
    // A given name and a surname, nothing else.
    QString plainName();
    // "บริษัท ... จำกัด" or "ห้างหุ้นส่วนจำกัด ..."; `number` above the word list's size is
    // added to keep the names apart.
    QString companyName(int number);
    QString phone();
    // Address lines 1 and 2, province and postcode.
    QStringList address();
    // "กข 1234 เชียงใหม่", "1กข 234 กรุงเทพมหานคร"; a plate that would not fit the 20
    // characters of the key is written with the short form of Bangkok or without province.
    QString plate();
    // The serial number of an appliance: its maker's letters, a year and seven digits.
    QString serial(const char *letters);

private:
    Dice &dice;
};
