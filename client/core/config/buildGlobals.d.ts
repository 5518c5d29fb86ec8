/** The build record compiled into the bundle. */
declare const __TEVRA_BUILD__: { readonly version: string; readonly revision: string; readonly builtAt: string };
/** The API origin the bundle was built for. */
declare const __TEVRA_API_ORIGIN__: string;
