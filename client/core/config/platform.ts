/** The platform this client is built for, as "/build.json" and the connection check name it. */
export const BUILD_PLATFORM = 'desktop';
