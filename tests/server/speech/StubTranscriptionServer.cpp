/*
 * Runs a local HTTP or HTTPS server on its own thread that answers transcription POSTs with a
 * status and body the test sets under a mutex. Each handler records the request and, while answers
 * are held, waits on a condition variable until release() or sixty seconds pass. The destructor
 * releases held handlers, waits for the listening loop to start, stops it and joins the thread.
 */
#include "StubTranscriptionServer.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <chrono>

namespace quillmere::testing {
namespace {

// A certificate for 127.0.0.1 that no one vouches for, made fresh for each run.
std::unique_ptr<httplib::Server> selfSignedServer()
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    // On failure a plain HTTP server is returned so the constructor still has one to bind.
    if (!key || !certificate) {
        ADD_FAILURE() << "OpenSSL could not make a key";
        return std::make_unique<httplib::Server>();
    }
    // The version value 2 means an X.509 v3 certificate; it is valid from now for one hour.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME *name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1,
                               0);
    // Issuer equal to subject, signed with its own key, makes the certificate self-signed.
    X509_set_issuer_name(certificate.get(), name);
    EXPECT_GT(X509_sign(certificate.get(), key.get(), EVP_sha256()), 0);
    // The server takes its own references to both.
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

} // namespace

StubTranscriptionServer::StubTranscriptionServer(Transport transport)
    : m_scheme(transport == Transport::http ? "http" : "https"),
      m_server(transport == Transport::http ? std::make_unique<httplib::Server>() : selfSignedServer())
{
    m_server->Post("/v1/audio/transcriptions",
                   [this](const httplib::Request &request, httplib::Response &response) { handle(request, response); });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    EXPECT_GT(m_port, 0) << "the stub could not listen on 127.0.0.1";
    // The socket listens already: a request made before this thread runs waits in the backlog.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
}

StubTranscriptionServer::~StubTranscriptionServer()
{
    // Releasing first wakes handlers still waiting in handle(); otherwise stopping would leave
    // them blocked for up to sixty seconds.
    release();
    // stop() before the listening loop has started would be lost, and join() would wait forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_server->stop();
    m_thread.join();
}

std::string StubTranscriptionServer::baseUrl() const
{
    return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + "/v1";
}

void StubTranscriptionServer::answer(int status, std::string body)
{
    const std::lock_guard lock(m_mutex);
    m_status = status;
    m_body = std::move(body);
}

void StubTranscriptionServer::holdAnswers()
{
    const std::lock_guard lock(m_mutex);
    m_holding = true;
}

void StubTranscriptionServer::release()
{
    {
        const std::lock_guard lock(m_mutex);
        m_holding = false;
    }
    // Notified after the lock is dropped so woken handlers can take it at once.
    m_released.notify_all();
}

std::optional<StubTranscriptionServer::Request> StubTranscriptionServer::lastRequest() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastRequest;
}

void StubTranscriptionServer::handle(const httplib::Request &request, httplib::Response &response)
{
    Request received;
    received.path = request.path;
    if (request.has_header("Authorization")) {
        received.authorization = request.get_header_value("Authorization");
    }
    received.model = request.get_file_value("model").content;
    const auto file = request.get_file_value("file");
    received.fileName = file.filename;
    received.file = file.content;

    std::unique_lock lock(m_mutex);
    // Stored before waiting, so a held request is already visible to lastRequest().
    m_lastRequest = std::move(received);
    // The predicate guards against spurious wakeups; after sixty seconds the handler answers even
    // if answers are still held.
    m_released.wait_for(lock, std::chrono::seconds(60), [this] { return !m_holding; });
    // Status and body are read under the lock, so the latest answer() at the moment of release
    // applies.
    response.status = m_status;
    response.set_content(m_body, "application/json");
}

} // namespace quillmere::testing
