#pragma once
// The one HTTP client of the game's web service. Each call is a routine that
// carries one operation: it enciphers the request's JSON text and a header
// record, sends them to one operation address, waits for the reply for at
// most TimeOut seconds (counted in frame time and also given to the HTTP
// request), shows the connecting indicator meanwhile, deciphers the reply and
// hands the text to a callback. It knows nothing of the operations and never
// retries.
//
// Nothing here is logged: addresses, queries and request texts carry
// credentials and receipts.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/routine/Routine.h"

class WebApi {
public:
    static constexpr const char* RequestData = "RequestData";
    static constexpr const char* HeaderData = "HeaderData";
    static constexpr int TimeOut = 8;
    // A reply body beyond this ends the request as a transport failure.
    static constexpr std::size_t MaxReplyBytes = 8u << 20;

    // Query values are percent-encoded, since a server that form-decodes its
    // query would read a Base64 "+" as a space. Set, they go out as raw
    // Base64, for a peer that reads the raw query.
    static inline bool RawQuery = false;

    // On success the deciphered reply (or the body as it came when it does not
    // decipher); on failure an error text.
    using OnResponse = std::function<void(const std::string& webContext, bool success)>;
    // Runs to its end after a failed request, in place of onResponse.
    using OnErrorCoroutine = std::function<platform::Routine()>;

    platform::Routine Get(std::string url, int uniqueId, int next, std::string json, OnErrorCoroutine onError,
                          OnResponse onResponse);
    // The purchase verification only: a URL-encoded form, HeaderData first.
    platform::Routine Post(std::string url, int uniqueId, int next, std::string json, OnErrorCoroutine onError,
                           OnResponse onResponse);

    // The GET address of a request: url?RequestData=body&HeaderData=header.
    static std::string QueryAddress(const std::string& url, const std::string& body, const std::string& header);
    // The header record's JSON text: {"UniqueId":..,"NextCode":..}.
    static std::string HeaderJson(int uniqueId, int next);

private:
    static platform::Routine Send(bool post, std::string url, int uniqueId, int next, std::string json,
                                  OnErrorCoroutine onError, OnResponse onResponse);
};
