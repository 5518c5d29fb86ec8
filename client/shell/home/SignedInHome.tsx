import { useAuth } from '../../core/auth/AuthContext';
import { VersionFooter } from '../../core/version/VersionFooter';

/** What a signed-in user sees until the hub takes this place. */
export function SignedInHome() {
  const { user, logout } = useAuth();
  return (
    <main className="center-screen">
      <section className="n-card home-card" aria-labelledby="home-title">
        <p className="n-kicker">Dentro do tesseract</p>
        <h1 id="home-title">Olá, {user?.name || user?.email}</h1>
        {user?.name && <p className="muted">{user.email}</p>}
        <button type="button" className="n-btn" onClick={logout}>
          Sair
        </button>
      </section>
      <VersionFooter className="is-fixed" />
    </main>
  );
}
