/*
 * Builds the invented parts of a benchmark business from one shared Random. Skewed turns the
 * weights 1/(i+1)^s into a normalized cumulative table once, then answers each pick with one
 * uniform draw and a binary search. The free functions build names, products, addresses and
 * telephone numbers by drawing entries from fixed tables. Every draw goes through the caller's
 * Random, so the same seed and the same order of calls give the same results. The serial only adds
 * a branch suffix or a norm number and costs no draw.
 */
#include "business_shape.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace shape {

Skewed::Skewed(int n, double s) {
  m_cumulative.reserve(size_t(std::max(n, 0)));
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    sum += 1.0 / std::pow(double(i + 1), s);
    m_cumulative.push_back(sum);
  }
  // Dividing the last sum by itself gives exactly 1.0, so every u below 1 finds an entry above it.
  for (double& c : m_cumulative) c /= sum;
}

int Skewed::pick(Random& random) const {
  const double u = random.unit();
  const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), u);
  return std::min(int(it - m_cumulative.begin()), int(m_cumulative.size()) - 1);
}

namespace {

// The table's size is deduced from the array, so adding an entry needs no count kept in step; the
// entry is chosen with below(N).
template <size_t N>
QString oneOf(Random& random, const char* const (&items)[N]) {
  return QString::fromUtf8(items[random.below(int(N))]);
}

// The syllable 리 appears twice in this table, so it is drawn twice as often as the others.
const char* const kSyllables[] = {"한", "빛", "대", "성", "우", "리", "새", "솔", "미", "래",
                                  "동", "서", "남", "북", "청", "명", "진", "영", "세", "창",
                                  "가", "온", "누", "리", "해", "든", "다", "올", "보", "람"};
const char* const kCompanyKinds[] = {"상사", "유통", "상회", "산업",     "식품", "마트", "물산",
                                     "전자", "기업", "무역", "종합상사", "농산", "수산", "문구"};
const char* const kFamily[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임",
                               "한", "오", "서", "신", "권", "황", "안", "송", "류", "홍"};
const char* const kGiven[] = {"민준", "서연", "지훈", "하은", "도윤", "수빈", "예준", "지우",
                              "현우", "서윤", "건우", "채원", "우진", "지민", "성호", "영숙"};
const char* const kCities[] = {"서울시 강남구", "서울시 마포구", "부산시 해운대구", "대구시 수성구",
                               "인천시 남동구", "광주시 북구",   "대전시 유성구",   "수원시 팔달구",
                               "성남시 분당구", "청주시 흥덕구"};
const char* const kStreets[] = {"테헤란로",   "월드컵로", "센텀로",   "동대구로", "인주대로",
                                "첨단과기로", "대학로",   "중부대로", "판교로",   "직지대로"};

struct Goods {
  const char* name;
  const char* unit;
  bool taxFree;
};
const Goods kGoods[] = {
    {"볼펜", "자루", false},     {"공책", "권", false},       {"복사용지", "박스", false},
    {"라면", "봉", false},       {"생수", "병", false},       {"세제", "통", false},
    {"고무장갑", "켤레", false}, {"포장테이프", "개", false}, {"건전지", "팩", false},
    {"쌀", "포", true},          {"계란", "판", true},        {"사과", "박스", true},
    {"배추", "포기", true},      {"고등어", "손", true},      {"커피믹스", "박스", false},
    {"종이컵", "줄", false},     {"물티슈", "팩", false},     {"식용유", "병", false},
    {"밀가루", "포", false},     {"설탕", "포", false},       {"멸치", "박스", true},
    {"감자", "박스", true},      {"양파", "망", true},        {"형광펜", "자루", false},
    {"스테이플러", "개", false}, {"클립", "통", false},       {"가위", "개", false},
    {"마스크", "박스", false},   {"손소독제", "통", false},   {"휴지", "롤", false},
};
const char* const kMakers[] = {"한솔", "다온", "미래", "청정",   "바른",
                               "으뜸", "참",   "푸른", "해맑은", "옹골"};
const char* const kSizes[] = {"소",   "중",    "대",  "특대",  "500ml",  "1L",
                              "2L",   "1kg",   "5kg", "10kg",  "10개입", "20개입",
                              "50매", "100매", "A4",  "0.5mm", "0.7mm"};

}  // namespace

// The draws come in a fixed order: the prefix chance, two syllables, then the kind. For serial 14
// the branch suffix is " 15호점", since 14 % 97 + 1 = 15.
QString companyName(Random& random, int serial) {
  QString name;
  if (random.chance(0.25)) name += QStringLiteral("(주)");
  name += oneOf(random, kSyllables) + oneOf(random, kSyllables);
  name += oneOf(random, kCompanyKinds);
  // Shops of the same name tell themselves apart by their branch.
  if (serial % 7 == 0) name += QStringLiteral(" %1호점").arg(serial % 97 + 1);
  return name;
}

QString personName(Random& random) { return oneOf(random, kFamily) + oneOf(random, kGiven); }

// The goods entry is drawn first, then the maker, then the size. The norm ends in the serial
// modulo 1000, padded to three digits, so serial 5 gives "-005" and serial 1234 gives "-234".
ProductName productName(Random& random, int serial) {
  const Goods& goods = kGoods[random.below(int(std::size(kGoods)))];
  ProductName p;
  p.name = oneOf(random, kMakers) + QLatin1Char(' ') + QString::fromUtf8(goods.name);
  p.norm =
      oneOf(random, kSizes) + QStringLiteral("-%1").arg(serial % 1000, 3, 10, QLatin1Char('0'));
  p.unit = QString::fromUtf8(goods.unit);
  p.taxFree = goods.taxFree;
  return p;
}

QString address(Random& random) {
  return oneOf(random, kCities) + QLatin1Char(' ') + oneOf(random, kStreets) + QLatin1Char(' ') +
         QString::number(random.between(1, 400));
}

// Each chained arg fills the lowest remaining placeholder, so the three draws land in %1, %2 and
// %3 in order. An area draw of 2 gives a number starting "02-".
QString telephone(Random& random) {
  return QStringLiteral("0%1-%2-%3")
      .arg(random.between(2, 64))
      .arg(random.between(200, 999))
      .arg(random.between(1000, 9999));
}

}  // namespace shape
