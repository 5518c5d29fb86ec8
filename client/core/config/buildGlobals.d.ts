/** The build record compiled into the bundle. */
declare const __TEVRA_BUILD__: import('./build').BuildRecord;
/** The API origin the bundle was built for. */
declare const __TEVRA_API_ORIGIN__: string;
/** The product's download page, for installing by hand. */
declare const __TEVRA_DOWNLOAD_PAGE__: string;
