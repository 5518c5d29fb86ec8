/** The product's download page, where a user gets the app by hand when an update cannot be installed. */
export const DOWNLOAD_PAGE: string = __TEVRA_DOWNLOAD_PAGE__;
