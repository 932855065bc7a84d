// The HTTP fetcher against servers that misbehave: none of them may block the caller, hold a
// request past its time, fill memory past the reply limit, or lead it to another scheme; and a
// well-behaved one (also over TLS with a certificate it can check) is read whole.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "remote/HttpFetcher.h"
#include "tests/remote/TestServer.h"

namespace varnel {
namespace {

using test::HttpReply;
using test::TTestServer;
using Clock = std::chrono::steady_clock;

THttpReply FetchOnce(const std::string& url, THttpOptions options = {}) {
  THttpFetcher fetch(url, std::move(options));
  EXPECT_TRUE(fetch.Start());
  fetch.Wait();
  std::optional<THttpReply> reply = fetch.Take();
  EXPECT_TRUE(reply);
  return reply.value_or(THttpReply{});
}

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(HttpFetcher, ReadsAWholeReplyOneRequestAtATime) {
  TTestServer server([](TTestServer::TConnection& c) {
    c.Sleep(200);
    c.Send(HttpReply(200, "node_load1 0.5\n"));
  });
  THttpOptions options;
  options.Accept = "text/plain;version=0.0.4";
  THttpFetcher fetch(server.Url("/metrics"), options);
  EXPECT_FALSE(fetch.Take());  // nothing started
  ASSERT_TRUE(fetch.Start());
  EXPECT_FALSE(fetch.Start());  // one in flight at a time
  EXPECT_FALSE(fetch.Take());   // not there yet: the server takes 200 ms
  fetch.Wait();
  EXPECT_FALSE(fetch.Start());  // the reply must be taken first
  const std::optional<THttpReply> reply = fetch.Take();
  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->Ok) << reply->Error;
  EXPECT_EQ(reply->Status, 200);
  EXPECT_EQ(reply->Body, "node_load1 0.5\n");
  EXPECT_FALSE(fetch.Take());  // taken once
  const std::string request = server.LastRequest();
  EXPECT_EQ(request.rfind("GET /metrics HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nAccept: text/plain;version=0.0.4\r\n"), std::string::npos) << request;
  EXPECT_EQ(request.find("Authorization"), std::string::npos) << request;
  ASSERT_TRUE(fetch.Start());  // and again
  fetch.Wait();
  EXPECT_TRUE(fetch.Take()->Ok);
  EXPECT_EQ(server.Requests(), 2);
}

TEST(HttpFetcher, HttpErrorsAreFailedReplies) {
  for (int status : {500, 404, 301, 204}) {
    TTestServer server([status](TTestServer::TConnection& c) { c.Send(HttpReply(status, "oops")); });
    const THttpReply r = FetchOnce(server.Url("/metrics"));
    EXPECT_EQ(r.Ok, status == 204) << status;
    EXPECT_EQ(r.Status, status);
    if (status != 204) {
      EXPECT_EQ(r.Error, "HTTP status " + std::to_string(status));
    }
    EXPECT_EQ(r.Body, status >= 400 ? "oops" : "");  // an error's explanation is kept; 204 has no body
  }
  // Nobody listening: refused at once.
  const THttpReply refused = FetchOnce("http://127.0.0.1:" + std::to_string(test::FreePort()) + "/metrics");
  EXPECT_FALSE(refused.Ok);
  EXPECT_EQ(refused.Status, 0);
  EXPECT_FALSE(refused.Error.empty());
}

TEST(HttpFetcher, ASilentOrSlowServerIsGivenUpWithinTheTime) {
  // 1,200 ms and a server that never answers: both are given up at 900 ms; the caller is never
  // held, and the request is under way meanwhile. 800 ms is in time.
  for (int delay : {800, 1200, 60000}) {
    TTestServer server([delay](TTestServer::TConnection& c) {
      if (c.Sleep(delay)) c.Send(HttpReply(200, "late"));
    });
    THttpFetcher fetch(server.Url("/metrics"));
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(fetch.Start());
    EXPECT_LT(SecondsSince(start), 0.05) << "Start waited";
    EXPECT_TRUE(fetch.Busy());
    EXPECT_FALSE(fetch.Take());
    fetch.Wait();
    const double took = SecondsSince(start);
    const std::optional<THttpReply> r = fetch.Take();
    ASSERT_TRUE(r);
    if (delay == 800) {
      EXPECT_TRUE(r->Ok) << r->Error;
      EXPECT_EQ(r->Body, "late");
    } else {
      EXPECT_FALSE(r->Ok);
      EXPECT_NE(r->Error.find("Timeout"), std::string::npos) << r->Error;
      EXPECT_GE(took, 0.85) << delay;
      EXPECT_LT(took, 2.0) << delay;  // 900 ms and the machine's own delays; never the server's time
    }
  }
}

TEST(HttpFetcher, RedirectsOnlyToTheWebAndAtMostThree) {
  // A chain of `hops` redirects, each to the next path, then the page.
  TTestServer server([](TTestServer::TConnection& c) {
    const std::string& r = c.Request();
    if (r.rfind("GET /file ", 0) == 0)
      c.Send(HttpReply(302, "", "Location: file:///etc/passwd\r\n"));
    else if (r.rfind("GET /hop", 0) == 0 && r[8] > '0')
      c.Send(HttpReply(302, "", "Location: /hop" + std::string(1, static_cast<char>(r[8] - 1)) + "\r\n"));
    else
      c.Send(HttpReply(200, "page"));
  });
  const THttpReply toFile = FetchOnce(server.Url("/file"));
  EXPECT_FALSE(toFile.Ok);
  EXPECT_TRUE(toFile.Body.empty());
  EXPECT_EQ(toFile.Body.find("root:"), std::string::npos);
  const THttpReply three = FetchOnce(server.Url("/hop3"));
  EXPECT_TRUE(three.Ok) << three.Error;
  EXPECT_EQ(three.Body, "page");
  const THttpReply four = FetchOnce(server.Url("/hop4"));
  EXPECT_FALSE(four.Ok);
  EXPECT_NE(four.Error.find("redirect"), std::string::npos) << four.Error;
}

TEST(HttpFetcher, RepliesPastTheLimitAreRefusedEarly) {
  constexpr std::size_t k100MiB = std::size_t(100) << 20;
  const std::string chunk(std::size_t(1) << 20, 'x');
  // 100 MiB announced, and 100 MiB sent without announcing its length.
  for (bool announced : {true, false}) {
    TTestServer server([&](TTestServer::TConnection& c) {
      std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
      if (announced) head += "Content-Length: " + std::to_string(k100MiB) + "\r\n";
      if (!c.Send(head + "\r\n")) return;
      for (std::size_t sent = 0; sent < k100MiB && c.Send(chunk); sent += chunk.size()) {
      }
    });
    const THttpReply r = FetchOnce(server.Url("/metrics"));
    EXPECT_FALSE(r.Ok) << announced;
    EXPECT_EQ(r.Error, "the reply is larger than 4 MiB") << announced;
    EXPECT_TRUE(r.Body.empty());
    EXPECT_LT(server.BytesSent(), std::size_t(32) << 20) << "the client read on " << announced;
  }
  // Exactly 4 MiB is still a reply.
  const std::string body(std::size_t(4) << 20, 'y');
  TTestServer fits([&](TTestServer::TConnection& c) { c.Send(HttpReply(200, body)); });
  const THttpReply r = FetchOnce(fits.Url("/metrics"));
  EXPECT_TRUE(r.Ok) << r.Error;
  EXPECT_EQ(r.Body.size(), body.size());
  // Headers without end.
  TTestServer headers([](TTestServer::TConnection& c) {
    c.Send("HTTP/1.1 200 OK\r\n");
    for (int i = 0; i < 10000 && c.Send("X-Filler: " + std::string(100, 'h') + "\r\n"); ++i) {
    }
  });
  const THttpReply h = FetchOnce(headers.Url("/metrics"));
  EXPECT_FALSE(h.Ok);
  EXPECT_EQ(h.Error, "the reply's headers are too long");
}

TEST(HttpFetcher, GarbageAndTruncatedRepliesAreFailures) {
  const std::string replies[] = {
      std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03garbage\r\n\r\n\xff\xfe", 24),
      "SSH-2.0-OpenSSH_9.2\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nnode_cpu_seconds_total{cpu=\"0\",mode=\"idle\"} 1",
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nonly part of it",
      "HTTP/1.1 2000 Whatever\r\n\r\n",
  };
  for (const std::string& raw : replies) {
    TTestServer server([&raw](TTestServer::TConnection& c) { c.Send(raw); });
    const THttpReply r = FetchOnce(server.Url("/metrics"));
    EXPECT_FALSE(r.Ok) << raw;
    EXPECT_TRUE(r.Body.empty()) << raw;
  }
}

TEST(HttpFetcher, CredentialsComeFromTheUsersNetrc) {
  TTestServer server([](TTestServer::TConnection& c) { c.Send(HttpReply(200, "ok")); });
  const std::filesystem::path home = std::filesystem::temp_directory_path() / ("varnel-netrc-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  std::ofstream(home / ".netrc") << "machine 127.0.0.1 login watcher password s3cret\n";
  const char* oldHome = std::getenv("HOME");
  const std::string saved = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  const THttpReply r = FetchOnce(server.Url("/metrics"));
  if (oldHome) setenv("HOME", saved.c_str(), 1); else unsetenv("HOME");
  std::filesystem::remove_all(home);
  EXPECT_TRUE(r.Ok) << r.Error;
  // Basic credentials: base64 of "watcher:s3cret".
  EXPECT_NE(server.LastRequest().find("\r\nAuthorization: Basic d2F0Y2hlcjpzM2NyZXQ=\r\n"), std::string::npos)
      << server.LastRequest();
}

// ---- TLS ---------------------------------------------------------------------------------

// A certificate authority of the test's own and a certificate it signed for `host`, made with
// the openssl tool; the server is openssl's own, serving the files of its directory.
class HttpsFetcher : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is missing";
    FDir = std::filesystem::temp_directory_path() / ("varnel-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(FDir);
    std::ofstream(FDir / "metrics") << "node_load1 0.5\n";
    const std::string d = FDir.string();
    const std::string make =
        "cd '" + d + "' && "
        "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj /CN=VarnelTestCA "
        ">/dev/null 2>&1 && "
        "for h in localhost otherhost; do "
        "openssl req -newkey rsa:2048 -nodes -keyout $h.key -out $h.csr -subj /CN=$h >/dev/null 2>&1 && "
        "printf 'subjectAltName=DNS:%s\\n' $h > $h.ext && "
        "openssl x509 -req -in $h.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out $h.pem -days 2 "
        "-extfile $h.ext >/dev/null 2>&1 || exit 1; done";
    ASSERT_EQ(std::system(make.c_str()), 0);
  }
  void TearDown() override {
    FServer.reset();
    if (!FDir.empty()) std::filesystem::remove_all(FDir);
  }
  // Serves with the certificate for `host`; the address to ask.
  std::string Serve(const std::string& host) {
    FServer.reset();
    const int port = test::FreePort();
    const std::string d = FDir.string();
    FServer = std::make_unique<test::TChildProcess>(
        std::vector<std::string>{"openssl", "s_server", "-quiet", "-WWW", "-accept", "127.0.0.1:" + std::to_string(port),
                                 "-cert", d + "/" + host + ".pem", "-key", d + "/" + host + ".key"},
        d, d + "/server.log");
    EXPECT_TRUE(test::WaitForPort(port, 10));
    return "https://localhost:" + std::to_string(port) + "/metrics";
  }
  std::filesystem::path FDir;
  std::unique_ptr<test::TChildProcess> FServer;
};

TEST_F(HttpsFetcher, ChecksTheCertificateAndTheHostName) {
  // Time enough for the handshakes on a busy machine: this is about the checks, not the time.
  THttpOptions system;
  system.ConnectTimeoutMs = system.TotalTimeoutMs = 20000;
  THttpOptions trusted = system;
  trusted.CaFile = (FDir / "ca.pem").string();
  // The right host, signed by an authority the fetcher trusts: read.
  const THttpReply good = FetchOnce(Serve("localhost"), trusted);
  EXPECT_TRUE(good.Ok) << good.Error;
  EXPECT_EQ(good.Body, "node_load1 0.5\n");
  // The same certificate with only the system's authorities: refused.
  const THttpReply unknown = FetchOnce(Serve("localhost"), system);
  EXPECT_FALSE(unknown.Ok);
  EXPECT_NE(unknown.Error.find("certificate"), std::string::npos) << unknown.Error;
  // A certificate for another host, from the trusted authority: refused.
  const THttpReply other = FetchOnce(Serve("otherhost"), trusted);
  EXPECT_FALSE(other.Ok);
  EXPECT_TRUE(other.Body.empty());
  EXPECT_NE(other.Error.find("certificate"), std::string::npos) << other.Error;
}

}  // namespace
}  // namespace varnel
