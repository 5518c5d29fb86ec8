-- wrk script: a GET with the bearer token from TEVRA_BENCH_TOKEN.
wrk.method = "GET"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("TEVRA_BENCH_TOKEN")
