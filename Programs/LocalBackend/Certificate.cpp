/*
 * Builds a self-signed certificate with OpenSSL and gives it and its key as PEM text. Each step
 * goes through Require, which throws an error that names the step, and the handles then free what
 * was made so far. Signing comes after all other changes, since the signature covers the fields as
 * they are at that moment.
 */
#include "Certificate.h"

#include "Handles.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace
{
constexpr long SecondsPerDay = 24 * 60 * 60;

void Require(bool bSucceeded, const std::string& Step)
{
	if (!bSucceeded)
	{
		throw std::runtime_error("cannot make a certificate: failed to " + Step);
	}
}

std::string ToPem(auto Write)
{
	const THandle<BIO, BIO_free> Memory(BIO_new(BIO_s_mem()));
	Require(Memory && Write(Memory.get()), "encode it");
	char* Bytes = nullptr;
	// The bytes belong to the BIO, so they are copied into a string before the handle frees it.
	const long Length = BIO_get_mem_data(Memory.get(), &Bytes);
	return std::string(Bytes, Length);
}
}

FCertificate MakeCertificate(const std::string& SubjectAltName)
{
	const THandle<EVP_PKEY, EVP_PKEY_free> Key(EVP_EC_gen("P-256"));
	const THandle<X509, X509_free> Owner(X509_new());
	X509* const Certificate = Owner.get();
	Require(Key && Certificate && X509_set_pubkey(Certificate, Key.get()), "generate its key");

	// Extensions need version 3. The validity begins a day in the past, so that a client whose
	// clock is somewhat slow still accepts the certificate.
	Require(X509_set_version(Certificate, X509_VERSION_3) && ASN1_INTEGER_set(X509_get_serialNumber(Certificate), 1) &&
			X509_gmtime_adj(X509_getm_notBefore(Certificate), -SecondsPerDay) &&
			X509_gmtime_adj(X509_getm_notAfter(Certificate), 30 * SecondsPerDay),
		"set its validity");

	X509_NAME* const Subject = X509_get_subject_name(Certificate);
	const unsigned char CommonName[] = "Kestravane local backend";
	// Naming the subject as the issuer too is part of being self-signed.
	Require(X509_NAME_add_entry_by_NID(Subject, NID_commonName, MBSTRING_ASC, CommonName, -1, -1, 0) &&
			X509_set_issuer_name(Certificate, Subject),
		"set its subject");

	const THandle<X509_EXTENSION, X509_EXTENSION_free> Name(
		X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, SubjectAltName.c_str()));
	Require(Name && X509_add_ext(Certificate, Name.get(), -1), "add the name " + SubjectAltName);
	// X509_sign gives the size of the signature, or 0 if it fails.
	Require(X509_sign(Certificate, Key.get(), EVP_sha256()) > 0, "sign it");

	return {ToPem([&](BIO* Out) { return PEM_write_bio_X509(Out, Certificate); }),
		ToPem(
			[&](BIO* Out) { return PEM_write_bio_PrivateKey(Out, Key.get(), nullptr, nullptr, 0, nullptr, nullptr); })};
}
