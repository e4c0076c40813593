/*
 * Sets up and starts an nginx server for the benchmarks. The constructor opens a listening socket
 * on loopback, writes the certificates and the configuration into the working directory, and
 * starts nginx as a child that inherits the socket. The order matters: the port must be known
 * before the configuration can name it, and the files must be there before nginx reads them.
 */
#include "Nginx.h"

#include "Certificate.h"
#include "Handles.h"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>

namespace
{
constexpr char SystemBundle[] = "/etc/ssl/certs/ca-certificates.crt";

void WriteCertificates()
{
	const FCertificate Certificate = MakeCertificate();
	// Certificate and key share one file, which both ssl_certificate and ssl_certificate_key name.
	std::ofstream("Server.pem") << Certificate.CertificatePem << Certificate.KeyPem;

	const std::ifstream System(SystemBundle);
	Require(System.is_open(), std::string("read ") + SystemBundle);
	std::ofstream(FNginx::CaFile) << System.rdbuf() << Certificate.CertificatePem;
}

void WriteConfiguration(const std::string& Address)
{
	// For a score of 150 the answer is {"global_score":"150.0"}.
	const std::string Answer = R"({"global_score":")" + std::to_string(FNginx::Score) + R"(.0"})";
	// echo_sleep counts in seconds, so 200 ms is written as 0.2. An integer division would give 0.
	std::ofstream("Site.conf") << "server { listen " << Address << " ssl;\n"
							   << "location / { return 200 '" << Answer << "'; }\n"
							   << "location /slow/ { echo_sleep " << FNginx::SlowMilliseconds / 1000.0 << "; echo '"
							   << Answer << "'; } }";
	std::ofstream("nginx.conf") << R"(
		load_module /usr/lib/nginx/modules/ngx_http_echo_module.so;
		daemon off;
		worker_processes 4;
		pid nginx.pid;
		error_log stderr error;
		events { worker_connections 1024; }
		http {
			access_log off;
			keepalive_requests 1000000;
			client_body_temp_path temp;
			fastcgi_temp_path temp;
			proxy_temp_path temp;
			scgi_temp_path temp;
			uwsgi_temp_path temp;
			ssl_protocols TLSv1.3;
			ssl_certificate Server.pem;
			ssl_certificate_key Server.pem;
			default_type application/json;
			include Site.conf;
		})";
}
}

FNginx::FNginx()
{
	// nginx cannot let the system choose its port, but it takes over the listening sockets that NGINX names.
	const FDescriptor Socket(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
	// The port stays 0, which lets the system choose a free one. getsockname then writes the
	// chosen port back into Loopback.
	sockaddr_in Loopback{};
	Loopback.sin_family = AF_INET;
	Loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	sockaddr* const Name = reinterpret_cast<sockaddr*>(&Loopback);
	socklen_t Size = sizeof Loopback;
	Require(bind(Socket.Get(), Name, Size) == 0 && listen(Socket.Get(), SOMAXCONN) == 0 &&
			getsockname(Socket.Get(), Name, &Size) == 0,
		"listen on 127.0.0.1");

	const std::string Address = "127.0.0.1:" + std::to_string(ntohs(Loopback.sin_port));
	Url = "https://" + Address + "/";
	WriteCertificates();
	WriteConfiguration(Address);
	// The socket has no close-on-exec flag, so it keeps its number through env and into nginx. It
	// is already listening, so clients that connect before nginx is ready wait in the backlog
	// instead of being refused. This process closes its own copy when the constructor returns.
	Process.emplace(std::vector<std::string>{"env", "NGINX=" + std::to_string(Socket.Get()) + ";", "nginx", "-p",
		std::filesystem::current_path(), "-c", "nginx.conf", "-e", "nginx.log"});
}
