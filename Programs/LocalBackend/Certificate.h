#pragma once

#include <string>

/** What a TLS server needs to identify itself. A client trusts it by taking CertificatePem as its CA file. */
struct FCertificate
{
	std::string CertificatePem;
	std::string KeyPem;
};

/** A self-signed certificate on a new P-256 key, for a name such as "DNS:localhost". Throws if it cannot be made. */
FCertificate MakeCertificate(const std::string& SubjectAltName = "IP:127.0.0.1");
