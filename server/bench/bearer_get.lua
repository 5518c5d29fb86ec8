-- wrk script: a GET with the bearer token from TEVRA_BENCH_TOKEN and the
-- headers the app's web view sends with every API request (WebKitGTK and
-- browsers offer brotli, which once cost the server most of its time).
wrk.method = "GET"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("TEVRA_BENCH_TOKEN")
wrk.headers["Accept"] = "*/*"
wrk.headers["Accept-Encoding"] = "gzip, deflate, br"
wrk.headers["Accept-Language"] = "pt-BR,pt;q=0.9"
wrk.headers["Origin"] = "tevra://localhost"
wrk.headers["User-Agent"] = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)"
