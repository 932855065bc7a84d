// The address of a load source: what each accepted form asks for and which machine it names,
// and the addresses refused (other schemes, credentials, hosts and ports that cannot be).
#include <gtest/gtest.h>

#include "remote/SourceAddress.h"

namespace varnel {
namespace {

TEST(SourceAddress, AcceptedFormsAndWhatTheyAskFor) {
  const struct {
    const char* Text;
    TSourceKind Kind;
    const char* Request;
    const char* Host;
  } cases[] = {
      {"http://build1:9100/metrics", TSourceKind::Exporter, "http://build1:9100/metrics", "build1"},
      {"  HTTPS://build1.example.org/node/metrics  ", TSourceKind::Exporter, "https://build1.example.org/node/metrics",
       "build1.example.org"},
      {"http://10.0.0.7:9100", TSourceKind::Exporter, "http://10.0.0.7:9100/metrics", "10.0.0.7"},
      {"http://[::1]:9100/metrics#top", TSourceKind::Exporter, "http://[::1]:9100/metrics", "::1"},
      {"http://h:9100?collect[]=cpu", TSourceKind::Exporter, "http://h:9100/metrics?collect%5B%5D=cpu", "h"},
      {"prometheus+http://monitor:9090/?query=up", TSourceKind::Server, "http://monitor:9090/api/v1/query?query=up",
       "monitor"},
      {"Prometheus+HTTPS://mon/prom/?query=avg(x)&timeout=1s", TSourceKind::Server,
       "https://mon/prom/api/v1/query?query=avg(x)&timeout=1s", "mon"},
      // Characters a URL cannot carry bare are encoded; escapes stay as written.
      {R"(prometheus+http://m:9090?query=sum by (instance) (rate(x{mode!="idle"}[1m])))", TSourceKind::Server,
       "http://m:9090/api/v1/query?query=sum%20by%20(instance)%20(rate(x%7Bmode!=%22idle%22%7D%5B1m%5D))", "m"},
      {"prometheus+http://m/?query=a%2Bb", TSourceKind::Server, "http://m/api/v1/query?query=a%2Bb", "m"},
  };
  for (const auto& c : cases) {
    std::string why;
    const std::optional<TSourceAddress> a = ParseSourceAddress(c.Text, why);
    ASSERT_TRUE(a) << c.Text << ": " << why;
    EXPECT_EQ(a->Kind, c.Kind) << c.Text;
    EXPECT_EQ(a->RequestUrl, c.Request) << c.Text;
    EXPECT_EQ(a->Host, c.Host) << c.Text;
  }
}

TEST(SourceAddress, RefusedAddressesSayWhy) {
  const struct {
    std::string Text;
    const char* Says;  // a word of the reason
  } cases[] = {
      {"file:///proc/stat", "begin with"},
      {"ftp://h/metrics", "begin with"},
      {"build1:9100", "begin with"},
      {"prometheus+file:///x?query=up", "begin with"},
      {"http://user:secret@build1:9100/metrics", ".netrc"},
      {"prometheus+https://u@mon/?query=up", ".netrc"},
      {"http:///metrics", "host"},
      {"http://bu ild1/metrics", "host"},
      {"http://build1%2F/metrics", "host"},
      {"http://[::1/metrics", "bracket"},
      {"http://[::1]x/metrics", "host"},
      {"http://h:/metrics", "host"},
      {"http://h:0/metrics", "port"},
      {"http://h:65536/metrics", "port"},
      {"http://h:99999999999999999999/metrics", "port"},
      {"http://h:9x/metrics", "port"},
      {"http://h/metrics\n", "control"},
      {"http://h/m\xC3\xA9trics", "ASCII"},
      {"http://h/metrics%zz", "escape"},
      {"http://h/metrics%4", "escape"},
      {"prometheus+http://mon:9090/", "query"},
      {"prometheus+http://mon:9090/?query=", "query"},
      {"prometheus+http://mon:9090/?step=1&xquery=up", "query"},
      {"http://h/" + std::string(4100, 'a'), "longer"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(ParseSourceAddress(c.Text, why)) << c.Text;
    EXPECT_NE(why.find(c.Says), std::string::npos) << c.Text << ": " << why;
  }
}

}  // namespace
}  // namespace varnel
